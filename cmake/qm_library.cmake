# qm_library(NAME [SEPARATE_FILES] [RECURSIVE] DEPS ... TEST_DEPS ...): a static library of every *.cpp in the
# folder except *_test.cpp, and one test binary of its *_test.cpp files registered with CTest. New files need
# no CMake edit. RECURSIVE takes the files of the folder's sub-folders too, for a library grouped by concept;
# it is opt-in because other folders hold sub-folders that are targets of their own (app/commands).
# The presets compile both as unity builds (CMAKE_UNITY_BUILD): up to 16 files in one translation unit, so that
# the headers' templates are instantiated once per batch, not once per file. Names at namespace scope, anonymous
# ones included, must therefore differ between the files of one library. SEPARATE_FILES compiles the library's
# files one by one instead.
function(qm_library name)
  cmake_parse_arguments(ARG "SEPARATE_FILES;RECURSIVE" "" "DEPS;TEST_DEPS" ${ARGN})
  if(ARG_RECURSIVE)
    set(glob GLOB_RECURSE)
  else()
    set(glob GLOB)
  endif()
  file(${glob} all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(${glob} test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(sources ${all_sources})
  if(test_sources)
    list(REMOVE_ITEM sources ${test_sources})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/libs ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_SEPARATE_FILES)
      set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/libs ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(test_sources AND QM_UNIT_TESTS AND NOT QM_FUZZ)
    add_executable(${name}_test ${test_sources})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main)
    qm_unit_test(${name}_test)
    if(ARG_SEPARATE_FILES)
      set_target_properties(${name}_test PROPERTIES UNITY_BUILD OFF)
    endif()
  endif()
endfunction()
