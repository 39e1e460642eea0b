# Refuses an include that points up the layers: cmake -DSOURCE_DIR=<root> -P cmake/CheckLayers.cmake
# Fails, naming every such include, when a file includes a header of a layer above its own, and naming
# every folder of code that cmake/Layers.cmake places in no layer.
#
# docs/ARCHITECTURE.md ("Layers") explains the layers and why each folder is where it is; cmake/Layers.cmake
# holds the map and who may include whom; this file is the rule the build holds. A test, or a test's support
# code, belongs to the layer whose path it mirrors and may include that layer and every one below it.
# Generated headers (no folder in the name) belong to no layer.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "layers: pass -DSOURCE_DIR=<source root>")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

# The unit of a path from the source root: "Tests" under Tests/, "" outside the layers, "?<folder>" when no
# place holds it. Remembered by folder, since a folder's files and the includes naming it share one unit.
function(layer_unit path out)
    get_filename_component(folder "${path}" DIRECTORY)
    get_property(known GLOBAL PROPERTY "layer_unit_of_${folder}" SET)
    if(known)
        get_property(unit GLOBAL PROPERTY "layer_unit_of_${folder}")
    elseif(path MATCHES "^Tests/")
        set(unit Tests)
    else()
        pellwyn_place("${path}" place unit)
        if(place MATCHES "^[?]")
            set(unit "${place}")
        endif()
        # A place that is a file (the program's entry) is not its folder's.
        if(NOT unit MATCHES "^[?]" AND NOT place STREQUAL path)
            set_property(GLOBAL PROPERTY "layer_unit_of_${folder}" "${unit}")
        endif()
    endif()
    set(${out} "${unit}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/Tests/*.hpp" "${SOURCE_DIR}/Tests/*.cpp")
foreach(root IN LISTS PELLWYN_CODE_ROOTS)
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${root}/*.hpp" "${SOURCE_DIR}/${root}/*.cpp")
    list(APPEND files ${found})
endforeach()

set(problems "")
set(unplaced "")
foreach(file IN LISTS files)
    if(file MATCHES "^Tests/")
        pellwyn_test_layer("${file}" own)
        set(unit Tests)
    else()
        layer_unit("${file}" unit)
        set(own "${unit}")
    endif()
    if(own MATCHES "^[?](.*)$")
        if(NOT CMAKE_MATCH_1 IN_LIST unplaced)
            list(APPEND unplaced "${CMAKE_MATCH_1}")
            pellwyn_unplaced_message("${CMAKE_MATCH_1}" message)
            string(APPEND problems "\n  ${file}: ${message}")
        endif()
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
        layer_unit("${included}" target)
        if(target STREQUAL "" OR target MATCHES "^[?]")
            # Outside the layers, or a folder that is reported where its own files are.
            continue()
        endif()
        if(unit STREQUAL "Tests")
            if(target STREQUAL "Tests")
                pellwyn_test_layer("${included}" theirs)
            else()
                pellwyn_test_layer("Tests/${included}" theirs)
            endif()
            list(FIND PELLWYN_LAYERS "${own}" own_rank)
            list(FIND PELLWYN_LAYERS "${theirs}" their_rank)
            if(their_rank GREATER own_rank)
                string(APPEND problems "\n  ${file} includes ${included}: a ${own} test reaches up to ${theirs}")
            endif()
        elseif(NOT target STREQUAL unit)
            list(FIND PELLWYN_MAY_INCLUDE_${unit} "${target}" found)
            if(found EQUAL -1)
                string(REPLACE ";" ", " may "${PELLWYN_MAY_INCLUDE_${unit}}")
                string(APPEND problems "\n  ${file} includes ${included}: ${unit} may include only ${may}")
            endif()
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "layers: includes that point up the layers, or code in no layer:${problems}")
endif()
