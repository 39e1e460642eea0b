# The layers and the folders in each: the one map that the layer libraries (CMakeLists.txt), the test
# programs (cmake/Pellwyn.cmake) and the layer check (cmake/CheckLayers.cmake) all read. A new folder of code
# gets its layer here, and nowhere else; docs/ARCHITECTURE.md ("Layers") says why each folder is where it is.
#
# Plain CMake, so that the check can read it in script mode too.

# The folders that hold the game's code. Every file under them must lie in a place below.
set(PELLWYN_CODE_ROOTS Platform Utils Alert Sharing Ads Sources)

# Place (a folder or file, from the source root) = unit. The longest place that holds a path decides its
# unit; a library compiles its places in this order. A unit is a layer, or a part of the Platform layer.
set(PELLWYN_PLACES
    Platform/Audio=Platform/Audio
    Platform/Core=Platform/Core
    Platform/Geometry=Platform/Geometry
    Platform/Layout=Platform/Layout
    Platform/Render=Platform/Render
    Platform/Render/ArtDrawer=Platform/Render
    Platform/Rx=Platform/Rx
    Platform/Sdk=Platform/Sdk
    Platform/UI=Platform/UI
    Utils=Utils
    Alert=Utils
    Sharing=Utils
    Sources/Common/Model=Model
    Sources/Services/Levels=Model
    Sources/Services=Services
    Ads=Ads
    Sources/Common=Screens
    Sources/Scenes/Game=Screens
    Sources/Scenes/BoardBuild=Screens
    Sources/Scenes/Ads=Screens
    Sources/App=App
    Sources/Scenes/Consent=App
    Sources/Scenes/Map=App
    Sources/Scenes/Settings=App
    Sources/main.cpp=App)

# Places compiled into a program of their own rather than into their layer's library: the art drawer
# helper and the game's entry.
set(PELLWYN_PROGRAM_PLACES Platform/Render/ArtDrawer Sources/main.cpp)

# The libraries, bottom to top, one per layer. The advertising layer has no library of its own: it is
# compiled into the Services library, while the check still keeps it below the services.
set(PELLWYN_LAYERS Platform Utils Model Services Screens App)

# What each unit may include besides itself.
set(PELLWYN_PLATFORM_UNITS Platform/Core Platform/Geometry Platform/Rx Platform/Layout Platform/Audio
    Platform/Render Platform/UI Platform/Sdk)
set(PELLWYN_MAY_INCLUDE_Platform/Core "")
set(PELLWYN_MAY_INCLUDE_Platform/Geometry Platform/Core)
set(PELLWYN_MAY_INCLUDE_Platform/Rx Platform/Core)
set(PELLWYN_MAY_INCLUDE_Platform/Layout Platform/Core)
set(PELLWYN_MAY_INCLUDE_Platform/Audio Platform/Core)
set(PELLWYN_MAY_INCLUDE_Platform/Render Platform/Core Platform/Geometry)
set(PELLWYN_MAY_INCLUDE_Platform/UI Platform/Core Platform/Geometry Platform/Rx Platform/Layout
    Platform/Audio Platform/Render)
set(PELLWYN_MAY_INCLUDE_Platform/Sdk ${PELLWYN_PLATFORM_UNITS})
set(PELLWYN_MAY_INCLUDE_Utils ${PELLWYN_PLATFORM_UNITS})
set(PELLWYN_MAY_INCLUDE_Model ${PELLWYN_MAY_INCLUDE_Utils} Utils)
set(PELLWYN_MAY_INCLUDE_Ads ${PELLWYN_MAY_INCLUDE_Model} Model)
set(PELLWYN_MAY_INCLUDE_Services ${PELLWYN_MAY_INCLUDE_Ads} Ads)
set(PELLWYN_MAY_INCLUDE_Screens ${PELLWYN_MAY_INCLUDE_Services} Services)
set(PELLWYN_MAY_INCLUDE_App ${PELLWYN_MAY_INCLUDE_Screens} Screens)

# pellwyn_place(<path> <place> <unit>): the longest place holding a path from the source root, and its
# unit. The place is "" outside the code roots, and "?<folder>" for a path under them that no place holds,
# naming the folder (or file) to place; the unit is then "".
function(pellwyn_place path place_out unit_out)
    set(${place_out} "" PARENT_SCOPE)
    set(${unit_out} "" PARENT_SCOPE)
    string(REGEX MATCH "^[^/]+" root "${path}")
    if(NOT root IN_LIST PELLWYN_CODE_ROOTS)
        return()
    endif()
    set(best "")
    set(best_unit "")
    set(best_length 0)
    foreach(entry IN LISTS PELLWYN_PLACES)
        string(REGEX MATCH "^([^=]+)=(.+)$" pair "${entry}")
        set(place "${CMAKE_MATCH_1}")
        set(unit "${CMAKE_MATCH_2}")
        string(LENGTH "${place}" length)
        if(length GREATER best_length)
            string(FIND "${path}/" "${place}/" at)
            if(at EQUAL 0)
                set(best "${place}")
                set(best_unit "${unit}")
                set(best_length ${length})
            endif()
        endif()
    endforeach()
    if(best STREQUAL "")
        # The first folder down the path that no place lies in: the one a new entry would name.
        string(REPLACE "/" ";" parts "${path}")
        set(folder "")
        foreach(part IN LISTS parts)
            if(folder STREQUAL "")
                set(folder "${part}")
            else()
                string(APPEND folder "/${part}")
            endif()
            set(holds_places FALSE)
            foreach(entry IN LISTS PELLWYN_PLACES)
                string(FIND "${entry}" "${folder}/" at)
                if(at EQUAL 0)
                    set(holds_places TRUE)
                    break()
                endif()
            endforeach()
            if(NOT holds_places)
                break()
            endif()
        endforeach()
        set(best "?${folder}")
    endif()
    set(${place_out} "${best}" PARENT_SCOPE)
    set(${unit_out} "${best_unit}" PARENT_SCOPE)
endfunction()

# pellwyn_unit_layer(<unit> <out>): the layer whose library compiles a unit, and whose tests test it.
function(pellwyn_unit_layer unit out)
    if(unit MATCHES "^Platform/")
        set(layer Platform)
    elseif(unit STREQUAL "Ads")
        set(layer Services)
    else()
        set(layer "${unit}")
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# pellwyn_unplaced_message(<folder> <out>): what to say of a folder of code that no place holds.
function(pellwyn_unplaced_message folder out)
    set(${out} "${folder} is in no layer; give it its place in cmake/Layers.cmake (PELLWYN_PLACES)" PARENT_SCOPE)
endfunction()

# pellwyn_test_layer(<path> <out>): the layer of a path under Tests/: its support folder's
# (Tests/Support/<Layer>/), that of the code it mirrors (Tests/Sources/Scenes/Map/ tests the map), or App
# for what mirrors no code (the boot, the resources). "?<folder>" when it mirrors a folder no place holds.
function(pellwyn_test_layer path out)
    if(path MATCHES "^Tests/Support/([^/]+)/")
        set(layer "${CMAKE_MATCH_1}")
    else()
        string(REGEX REPLACE "^Tests/" "" mirrored "${path}")
        pellwyn_place("${mirrored}" place unit)
        if(place STREQUAL "")
            set(layer App)
        elseif(place MATCHES "^[?]")
            set(layer "${place}")
        else()
            pellwyn_unit_layer("${unit}" layer)
        endif()
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()
