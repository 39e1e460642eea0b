# Build helpers: layers, tests and benchmarks are found by folder, so adding a file needs no CMake edit.

# The layers, the folders in each and who may include whom: PELLWYN_LAYERS, bottom to top, and the rest.
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

# What nearly every file includes and nobody edits: parsed once per target kind when PELLWYN_PCH is on.
set(PELLWYN_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <nlohmann/json.hpp>)

# The first layer carries the libraries' precompiled header and the first test program the tests' one;
# every other target of the same kind reuses it, which needs identical compile options.
function(pellwyn_precompile target kind)
    if(NOT PELLWYN_PCH)
        return()
    endif()
    get_property(owner GLOBAL PROPERTY PELLWYN_PCH_OWNER_${kind})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${PELLWYN_PCH_HEADERS} ${ARGN})
        set_property(GLOBAL PROPERTY PELLWYN_PCH_OWNER_${kind} ${target})
    endif()
endfunction()

# pellwyn_place_sources(): sorts every .cpp of the code roots into the layer whose library compiles it, by
# cmake/Layers.cmake, and stops the configure on a folder of code that no place holds.
function(pellwyn_place_sources)
    foreach(root IN LISTS PELLWYN_CODE_ROOTS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${root}/*.cpp")
        foreach(source IN LISTS found)
            pellwyn_place("${source}" place unit)
            if(place MATCHES "^[?](.*)$")
                pellwyn_unplaced_message("${CMAKE_MATCH_1}" message)
                message(FATAL_ERROR "${source}: ${message}")
            endif()
            list(APPEND "files_of_${place}" "${CMAKE_SOURCE_DIR}/${source}")
        endforeach()
    endforeach()
    # Each library takes its places in the map's order, each place's files in name order.
    foreach(entry IN LISTS PELLWYN_PLACES)
        string(REGEX MATCH "^([^=]+)=(.+)$" pair "${entry}")
        set(place "${CMAKE_MATCH_1}")
        if(place IN_LIST PELLWYN_PROGRAM_PLACES)
            continue()
        endif()
        pellwyn_unit_layer("${CMAKE_MATCH_2}" layer)
        set_property(GLOBAL APPEND PROPERTY "PELLWYN_SOURCES_${layer}" ${files_of_${place}})
    endforeach()
endfunction()

# pellwyn_layer(<layer> [DEPS <target>...])
# The static library Pellwyn<layer>: every .cpp that cmake/Layers.cmake places in the layer (found by
# pellwyn_place_sources), but those of programs.
function(pellwyn_layer layer)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(target Pellwyn${layer})
    get_property(sources GLOBAL PROPERTY "PELLWYN_SOURCES_${layer}")
    if(NOT sources)
        # A layer that has no code yet still links, so the layers above it build unchanged.
        set(placeholder "${CMAKE_BINARY_DIR}/generated/${target}_empty.cpp")
        file(WRITE "${placeholder}" "// ${target} has no sources yet.\n")
        set(sources "${placeholder}")
    endif()
    if(PELLWYN_UNITY)
        set(apart "")
        if(PELLWYN_FUZZ)
            # The decoders the fuzzers see into are compiled on their own: a batch is compiled with its
            # target's options, so their coverage counters would never reach them.
            list(TRANSFORM PELLWYN_FUZZED_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE fuzzed)
            foreach(source IN LISTS sources)
                if(source IN_LIST fuzzed)
                    list(APPEND apart "${source}")
                endif()
            endforeach()
            if(apart)
                list(REMOVE_ITEM sources ${apart})
            endif()
        endif()
        pellwyn_unity_batches(${target} sources ${sources})
        list(APPEND sources ${apart})
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    pellwyn_precompile(${target} library)
endfunction()

# Unity batches of eight files each. CMake's own batches include their files by absolute path, which no
# clone in another folder could take from the compiler cache; these name them from the checkout's root.
function(pellwyn_unity_batches target out)
    set(batches "")
    set(batch "")
    set(count 0)
    set(index 0)
    foreach(source IN LISTS ARGN)
        file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${source}")
        string(APPEND batch "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        list(LENGTH ARGN total)
        math(EXPR seen "${index} * 8 + ${count}")
        if(count EQUAL 8 OR seen EQUAL total)
            set(file "${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp")
            # Written only when it changes, so configuring again rebuilds nothing.
            file(WRITE "${file}.new" "// Generated: a unity batch of ${target}.\n${batch}")
            file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
            file(REMOVE "${file}.new")
            list(APPEND batches "${file}")
            set(batch "")
            set(count 0)
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
    set(${out} ${batches} PARENT_SCOPE)
endfunction()

# The build refuses an include that points up the layers (cmake/CheckLayers.cmake says which may include
# which); the check runs again whenever a source file changes.
function(pellwyn_layer_check)
    set(globs "")
    foreach(dir IN LISTS PELLWYN_CODE_ROOTS ITEMS Tests)
        list(APPEND globs "${CMAKE_SOURCE_DIR}/${dir}/*.hpp" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    endforeach()
    file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${globs})
    set(stamp "${CMAKE_BINARY_DIR}/layers.checked")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS ${checked} "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake" "${CMAKE_SOURCE_DIR}/cmake/Layers.cmake"
        COMMENT "Checking that every include points down the layers"
        VERBATIM)
    add_custom_target(pellwyn_layers ALL DEPENDS "${stamp}")
endfunction()

# Test code is compiled for checking, not speed: PELLWYN_TEST_CXX_FLAGS (e.g. -O0) applies to it alone.
function(pellwyn_test_target target)
    separate_arguments(flags UNIX_COMMAND "${PELLWYN_TEST_CXX_FLAGS}")
    target_compile_options(${target} PRIVATE ${flags})
    pellwyn_precompile(${target} test <gmock/gmock.h> <gtest/gtest.h>)
endfunction()

function(pellwyn_tests)
    find_package(GTest REQUIRED)
    set(tests_root "${CMAKE_SOURCE_DIR}/Tests")
    set(test_home "${CMAKE_BINARY_DIR}/test-home")
    set(test_env
        "SDL_VIDEODRIVER=dummy"
        "SDL_AUDIODRIVER=dummy"
        "HOME=${test_home}"
        "XDG_CONFIG_HOME=${test_home}/config"
        "XDG_STATE_HOME=${test_home}/state"
        "XDG_DATA_HOME=${test_home}/data"
        "XDG_CACHE_HOME=${test_home}/cache"
        "PELLWYN_ART_DRAWER=$<TARGET_FILE:pellwyn_art_drawer>"
        "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    file(MAKE_DIRECTORY "${test_home}" "${CMAKE_BINARY_DIR}/test-output")

    # Shared fakes: Tests/Support/<Layer>/ becomes PellwynTestSupport<Layer>.
    set(support_libs "")
    foreach(layer IN LISTS PELLWYN_LAYERS)
        file(GLOB_RECURSE support CONFIGURE_DEPENDS "${tests_root}/Support/${layer}/*.cpp")
        if(support)
            add_library(PellwynTestSupport${layer} STATIC ${support})
            target_link_libraries(PellwynTestSupport${layer} PUBLIC Pellwyn${layer} GTest::gmock ${support_libs})
            target_include_directories(PellwynTestSupport${layer} PUBLIC "${CMAKE_SOURCE_DIR}")
            pellwyn_test_target(PellwynTestSupport${layer})
            set(support_libs PellwynTestSupport${layer})
        endif()
        set(PELLWYN_SUPPORT_${layer} ${support_libs})
    endforeach()
    # The reference pictures of this checkout and the output folder of this build, for the screen tests.
    configure_file("${CMAKE_SOURCE_DIR}/cmake/TestFolders.cpp.in" "${CMAKE_BINARY_DIR}/generated/TestFolders.cpp"
        @ONLY)
    target_sources(PellwynTestSupportPlatform PRIVATE "${CMAKE_BINARY_DIR}/generated/TestFolders.cpp")

    # The entry of every test program: it marks the process as a test run before the tests start.
    add_library(PellwynTestMain OBJECT "${tests_root}/Support/TestMain.cpp")
    target_link_libraries(PellwynTestMain PUBLIC PellwynPlatform GTest::gmock)
    target_include_directories(PellwynTestMain PRIVATE "${CMAKE_SOURCE_DIR}")
    pellwyn_test_target(PellwynTestMain)

    # Every folder under Tests/ (but Support) that holds .cpp files directly is one test program.
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${tests_root}/*.cpp")
    list(FILTER test_sources EXCLUDE REGEX "^${tests_root}/Support/")
    set(test_dirs "")
    foreach(source IN LISTS test_sources)
        get_filename_component(dir "${source}" DIRECTORY)
        list(APPEND test_dirs "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES test_dirs)

    foreach(dir IN LISTS test_dirs)
        file(RELATIVE_PATH rel "${tests_root}" "${dir}")
        string(REPLACE "/" "_" name "${rel}")
        set(target "test_${name}")
        file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
        pellwyn_test_layer("Tests/${rel}" layer)
        if(layer MATCHES "^[?](.*)$")
            pellwyn_unplaced_message("${CMAKE_MATCH_1}" message)
            message(FATAL_ERROR "Tests/${rel} tests ${CMAKE_MATCH_1}, but ${message}")
        endif()
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE Pellwyn${layer} ${PELLWYN_SUPPORT_${layer}} PellwynTestMain GTest::gmock)
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
        pellwyn_test_target(${target})
        add_dependencies(${target} pellwyn_art_drawer)
        # One process per program: starting a sanitized process per test case cost ten times the tests
        # themselves. `ctest -R <program>` picks a program; `--gtest_filter` inside it picks cases.
        add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
        set_tests_properties(${target} PROPERTIES TIMEOUT 900 ENVIRONMENT "${test_env}")
    endforeach()

    # The layer check itself: a small tree with includes pointing up and down.
    add_test(NAME pellwyn_layers_refuse_upward_includes
        COMMAND "${tests_root}/Layers/refuses_upward_includes.sh" "${CMAKE_COMMAND}" "${CMAKE_SOURCE_DIR}")

    # The real binary: answers without a display.
    add_test(NAME pellwyn_help COMMAND pellwyn --help)
    add_test(NAME pellwyn_version COMMAND pellwyn --version)
    set_tests_properties(pellwyn_version PROPERTIES PASS_REGULAR_EXPRESSION "Pellwyn ${PROJECT_VERSION}")
    # The real binary played as a player would (Tests/Smoke/harness.py): a private Xvfb, fresh folders, no
    # test mode, clicks through pellwyn_xdrive, a screenshot per step under test-output/.
    find_program(PELLWYN_XVFB Xvfb)
    find_package(Python3 COMPONENTS Interpreter)
    if(PELLWYN_XVFB AND Python3_Interpreter_FOUND)
        set(harness_arguments --game $<TARGET_FILE:pellwyn> --xdrive $<TARGET_FILE:pellwyn_xdrive>
            --compare $<TARGET_FILE:pellwyn_image_compare> --resources "${CMAKE_SOURCE_DIR}/Resources")
        # Started in a bad environment: a clear message, a playable game where one can run, no crash, no
        # lost progress. Status 77 (skipped): the system refuses the namespaces a case needs.
        foreach(case corrupt-store corrupt-levels-state read-only-store missing-resources empty-resources
                missing-font damaged-art-cache no-audio-device no-network no-display unknown-option)
            add_test(NAME pellwyn_bad_environment_${case}
                COMMAND "${Python3_EXECUTABLE}" "${tests_root}/Smoke/bad_environments.py" ${case}
                ${harness_arguments} --output "${CMAKE_BINARY_DIR}/test-output/bad-environments")
            set_tests_properties(pellwyn_bad_environment_${case} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
        endforeach()
        # A first-time player from consent through the first levels and back to the map; a second start.
        add_test(NAME pellwyn_end_to_end
            COMMAND "${Python3_EXECUTABLE}" "${tests_root}/Smoke/end_to_end.py" first-levels ${harness_arguments}
            --output "${CMAKE_BINARY_DIR}/test-output/end-to-end")
        set_tests_properties(pellwyn_end_to_end PROPERTIES TIMEOUT 300)
        # The game ended by the desktop right after a level's solving tap keeps the solution.
        add_test(NAME pellwyn_solved_then_ended
            COMMAND "${Python3_EXECUTABLE}" "${tests_root}/Smoke/end_to_end.py" solved-then-ended
            ${harness_arguments} --output "${CMAKE_BINARY_DIR}/test-output/solved-then-ended")
        set_tests_properties(pellwyn_solved_then_ended PROPERTIES TIMEOUT 300)
    endif()
    find_program(PELLWYN_XVFB_RUN xvfb-run)
    if(PELLWYN_XVFB_RUN)
        # A real window under Xvfb: runs, draws a frame, writes a screenshot and quits cleanly.
        add_test(NAME pellwyn_xvfb_smoke COMMAND "${PELLWYN_XVFB_RUN}" -a -s "-screen 0 1280x1024x24"
            $<TARGET_FILE:pellwyn> --screenshot "${CMAKE_BINARY_DIR}/test-output/smoke.png" --after 1)
        set_tests_properties(pellwyn_xvfb_smoke PROPERTIES TIMEOUT 120
            ENVIRONMENT "HOME=${test_home};XDG_CONFIG_HOME=${test_home}/smoke-config;XDG_STATE_HOME=${test_home}/smoke-state;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
        # The map, the first screen after agreeing, looks as it did when the reference picture was made.
        add_test(NAME pellwyn_first_screen_looks COMMAND "${tests_root}/Smoke/first_screen_looks.sh"
            $<TARGET_FILE:pellwyn> $<TARGET_FILE:pellwyn_image_compare> "${tests_root}/Smoke/first_screen.png"
            "${CMAKE_BINARY_DIR}/test-output/first_screen.png")
        set_tests_properties(pellwyn_first_screen_looks PROPERTIES TIMEOUT 120
            ENVIRONMENT "HOME=${test_home};XDG_CONFIG_HOME=${test_home}/looks-config;XDG_STATE_HOME=${test_home}/looks-state;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
        # The X and GL libraries keep allocations for the life of the process and are unloaded before
        # the leak check runs, so their reports cannot be told apart from ours; the unit tests check ours.
    endif()
endfunction()

function(pellwyn_benchmarks)
    find_package(benchmark REQUIRED)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Benchmarks/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(pellwyn_benchmarks ${sources})
    target_link_libraries(pellwyn_benchmarks PRIVATE PellwynApp benchmark::benchmark_main)
    target_include_directories(pellwyn_benchmarks PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# Fuzzing (Clang with the sanitizers, the asan preset): Fuzz/<Name>Fuzzer.cpp becomes the libFuzzer program
# fuzz_<name>, seeded from Fuzz/Corpus/<name>/. Only the sources that decode outside input carry coverage
# counters, so the fuzzers see into them while every library is still built once and shared with the tests.
set(PELLWYN_FUZZED_SOURCES
    Platform/Audio/DecodedClip.cpp
    Platform/Audio/SampleConverter.cpp
    Platform/Audio/SoundFile.cpp
    Platform/Audio/StreamedClip.cpp
    Platform/Core/Base64.cpp
    Platform/Core/CommandLine.cpp
    Platform/Core/JsonReading.cpp
    Platform/Core/Localization.cpp
    Platform/Core/UserDefaults.cpp
    Platform/Core/Value.cpp
    Platform/Render/ArtAnswer.cpp
    Platform/Render/ArtRequest.cpp
    Platform/Render/RasterCache.cpp
    Platform/Sdk/HttpRemoteConfig.cpp
    Platform/Sdk/LocalNotificationCenter.cpp
    Platform/Sdk/NotificationRequest.cpp
    Platform/Sdk/RemoteConfigValue.cpp
    Platform/Sdk/RouteTable.cpp
    Platform/Sdk/TweakStore.cpp
    Sources/Common/Model/Board/BoardCoding.cpp
    Sources/Common/Model/Board/BoardRules.cpp
    Sources/Common/Model/Board/BoardValidation.cpp
    Sources/Services/Levels/LevelsService.cpp
    Sources/Services/Settings/AppSettings.cpp
    Sources/Services/Settings/AppSettingsService.cpp
    Sources/Services/Settings/RemoteSettings.cpp
    Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.cpp
    Utils/UtilsCore/Sources/JsonCoder.cpp
    Utils/UtilsCore/Sources/JsonObjectDecoder.cpp)

function(pellwyn_fuzzers)
    # Counters and comparison traces without the sanitizer switch itself, which precompiled headers refuse.
    set(coverage -fsanitize-coverage=inline-8bit-counters,pc-table,trace-cmp)
    list(TRANSFORM PELLWYN_FUZZED_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE fuzzed)
    set_source_files_properties(${fuzzed} PROPERTIES COMPILE_OPTIONS "${coverage}")
    file(GLOB programs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Fuzz/*Fuzzer.cpp")
    foreach(source IN LISTS programs)
        get_filename_component(name "${source}" NAME_WE)
        string(REGEX REPLACE "Fuzzer$" "" name "${name}")
        string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name "${name}")
        string(TOLOWER "${name}" name)
        add_executable(fuzz_${name} "${source}")
        target_link_libraries(fuzz_${name} PRIVATE PellwynServices)
        target_compile_options(fuzz_${name} PRIVATE ${coverage})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        pellwyn_precompile(fuzz_${name} library)
        # Every seed, the inputs of past findings among them, runs once with the tests.
        string(REPLACE "_" "-" corpus "${name}")
        set(seeds "${CMAKE_SOURCE_DIR}/Fuzz/Corpus/${corpus}")
        if(name STREQUAL "board")
            list(APPEND seeds "${CMAKE_SOURCE_DIR}/Resources/Boards")
        endif()
        add_test(NAME fuzz_${name}_corpus COMMAND fuzz_${name} -runs=0 ${seeds})
    endforeach()
endfunction()
