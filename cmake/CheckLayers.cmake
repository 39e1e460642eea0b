# Refuses an include that points up the layers: cmake -DSOURCE_DIR=<root> -P cmake/CheckLayers.cmake
# Fails, naming every such include, when a file includes a header of a layer above its own.
#
# docs/ARCHITECTURE.md ("Layers") explains the layers and why each folder is where it is; this file is the
# rule the build holds. A test, or a test's support code, belongs to the layer whose path it mirrors and
# may include that layer and every one below it. Generated headers (no folder in the name) belong to no
# layer.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "layers: pass -DSOURCE_DIR=<source root>")
endif()

# What each unit may include besides itself.
set(platform_all Platform/Core Platform/Geometry Platform/Rx Platform/Layout Platform/Audio Platform/Render
    Platform/UI Platform/Sdk)
set(allowed_Platform/Core "")
set(allowed_Platform/Geometry Platform/Core)
set(allowed_Platform/Rx Platform/Core)
set(allowed_Platform/Layout Platform/Core)
set(allowed_Platform/Audio Platform/Core)
set(allowed_Platform/Render Platform/Core Platform/Geometry)
set(allowed_Platform/UI Platform/Core Platform/Geometry Platform/Rx Platform/Layout Platform/Audio Platform/Render)
set(allowed_Platform/Sdk ${platform_all})
set(allowed_Utils ${platform_all})
set(allowed_Model ${allowed_Utils} Utils)
set(allowed_Ads ${allowed_Model} Model)
set(allowed_Services ${allowed_Ads} Ads)
set(allowed_Screens ${allowed_Services} Services)
set(allowed_App ${allowed_Screens} Screens)

# Test layers, bottom to top, as the test programs link them.
set(test_layers Platform Utils Model Services Screens App)

# The unit of a path relative to the source root, or "" when it belongs to none.
function(layer_unit path out)
    set(unit "")
    if(path MATCHES "^Platform/([^/]+)/")
        set(unit "Platform/${CMAKE_MATCH_1}")
    elseif(path MATCHES "^(Utils|Alert|Sharing)/")
        set(unit Utils)
    elseif(path MATCHES "^Sources/(Common/Model|Services/Levels)/")
        set(unit Model)
    elseif(path MATCHES "^Ads/")
        set(unit Ads)
    elseif(path MATCHES "^Sources/Services/")
        set(unit Services)
    elseif(path MATCHES "^Sources/(Common|Scenes/Game|Scenes/BoardBuild|Scenes/Ads)/")
        set(unit Screens)
    elseif(path MATCHES "^Sources/")
        # The application shell (Sources/App, main.cpp) and the screens that only it opens: the map, which
        # pushes the game's screens, the settings and the consent screen.
        set(unit App)
    elseif(path MATCHES "^Tests/")
        set(unit Tests)
    endif()
    set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# The test layer of a unit, or of a path under Tests/ (its support folder, or the path it mirrors).
function(test_layer path out)
    if(path MATCHES "^Tests/Support/([^/]+)/")
        set(layer "${CMAKE_MATCH_1}")
    else()
        string(REGEX REPLACE "^Tests/" "" mirrored "${path}")
        layer_unit("${mirrored}" unit)
        if(unit MATCHES "^Platform/")
            set(layer Platform)
        elseif(unit STREQUAL "Ads")
            set(layer Services)
        elseif(unit STREQUAL "" OR unit STREQUAL "Tests")
            set(layer App)
        else()
            set(layer "${unit}")
        endif()
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/Platform/*.hpp" "${SOURCE_DIR}/Platform/*.cpp"
    "${SOURCE_DIR}/Utils/*.hpp" "${SOURCE_DIR}/Utils/*.cpp"
    "${SOURCE_DIR}/Alert/*.hpp" "${SOURCE_DIR}/Alert/*.cpp"
    "${SOURCE_DIR}/Sharing/*.hpp" "${SOURCE_DIR}/Sharing/*.cpp"
    "${SOURCE_DIR}/Ads/*.hpp" "${SOURCE_DIR}/Ads/*.cpp"
    "${SOURCE_DIR}/Sources/*.hpp" "${SOURCE_DIR}/Sources/*.cpp"
    "${SOURCE_DIR}/Tests/*.hpp" "${SOURCE_DIR}/Tests/*.cpp")

set(problems "")
foreach(file IN LISTS files)
    layer_unit("${file}" unit)
    if(unit MATCHES "^Platform/" AND NOT DEFINED allowed_${unit})
        string(APPEND problems "\n  ${file}: ${unit} is not a known part of Platform; give it its place in cmake/CheckLayers.cmake")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
        layer_unit("${included}" target)
        if(target STREQUAL "")
            continue()
        endif()
        if(unit STREQUAL "Tests")
            test_layer("${file}" own)
            if(target STREQUAL "Tests")
                test_layer("${included}" theirs)
            else()
                test_layer("Tests/${included}" theirs)
            endif()
            list(FIND test_layers "${own}" own_rank)
            list(FIND test_layers "${theirs}" their_rank)
            if(their_rank GREATER own_rank)
                string(APPEND problems "\n  ${file} includes ${included}: a ${own} test reaches up to ${theirs}")
            endif()
        elseif(NOT target STREQUAL unit)
            list(FIND allowed_${unit} "${target}" found)
            if(found EQUAL -1)
                string(REPLACE ";" ", " may "${allowed_${unit}}")
                string(APPEND problems "\n  ${file} includes ${included}: ${unit} may include only ${may}")
            endif()
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "layers: includes that point up the layers:${problems}")
endif()
