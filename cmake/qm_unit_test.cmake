# qm_unit_test(TARGET [LABELS label...]): registers a GoogleTest binary with CTest as a few shards (gtest's own
# GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX), one shard per 8 source files, rather than one process per test case: a
# case in its own process pays the binary's start-up, the sanitizers' and the leak check's each time, which
# costs several times the tests themselves. The shards are named TARGET/1of4 and so on; one case runs with
# `build/PRESET/bin/TARGET --gtest_filter=Suite.Case`.
function(qm_unit_test target)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  math(EXPR shards "(${count} + 7) / 8")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test_name ${target}/${number}of${shards})
    add_test(NAME ${test_name} COMMAND ${target})
    set_tests_properties(${test_name} PROPERTIES LABELS "${ARG_LABELS}"
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
