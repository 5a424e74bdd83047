# Shared build rules: warnings, sanitizers, and helpers for library, test and benchmark targets.

# -Wrestrict is off: with libstdc++ 12 at -O3 it reports false overlaps inside std::string
# assignments (a known compiler fault), which would fail release builds of correct code.
set(EMBERLODE_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)

if(EMBERLODE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer, for the test programs that exercise threads (the tsan preset). g++ 12 warns that
# it does not instrument atomic_thread_fence, which Boost.Asio uses; under -Werror that would stop
# the build.
option(EMBERLODE_TSAN "Build with ThreadSanitizer" OFF)
if(EMBERLODE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  list(APPEND EMBERLODE_WARNINGS -Wno-tsan)
endif()

# The test programs whose code runs on several threads (the HTTP client, the WebSocket, the realtime
# socket, the main-thread queue, and the start-up road that drives them all against the local
# servers). Their tests carry the CTest label "threaded"; with
# EMBERLODE_THREADED_TESTS_ONLY the other test programs are left out, and the target threaded_tests
# builds these and what they need.
set(EMBERLODE_THREADED_TESTS platform_core_tests test_platform_net test_net_transport test_net_socketio test_app)
option(EMBERLODE_THREADED_TESTS_ONLY "Build only the test programs that exercise threads" OFF)
add_custom_target(threaded_tests)

# Adds every listed subfolder that carries a CMakeLists.txt, so a folder joins the build by existing.
function(emberlode_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# emberlode_library(<target> SOURCES ... [DEPS ...])
# A static library of our own code, with the repository root as its include root.
function(emberlode_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${EMBERLODE_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# emberlode_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest program; each test case is registered with CTest (labelled "threaded" when the
# program is one of EMBERLODE_THREADED_TESTS).
function(emberlode_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(properties)
  if(target IN_LIST EMBERLODE_THREADED_TESTS)
    set(properties PROPERTIES LABELS threaded)
  elseif(EMBERLODE_THREADED_TESTS_ONLY)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${EMBERLODE_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    EMBERLODE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 ${properties})
  if(target IN_LIST EMBERLODE_THREADED_TESTS)
    add_dependencies(threaded_tests ${target})
  endif()
endfunction()

# emberlode_bench(<target> SOURCES ... [DEPS ...])
# One Google Benchmark program; the target benchmarks builds them all.
if(EMBERLODE_BENCH)
  add_custom_target(benchmarks)
endif()
function(emberlode_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  add_dependencies(benchmarks ${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${EMBERLODE_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${target} PRIVATE EMBERLODE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
