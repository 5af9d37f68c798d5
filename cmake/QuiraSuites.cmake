# Run by CTest before the tests (see quira_register_tests in Quira.cmake): lists the test suites
# of one GoogleTest executable and writes one CTest test per suite, so that a sanitized
# executable starts once per suite instead of once per test.

function(quira_write_suites exe out dir timeout env lock)
  execute_process(COMMAND "${exe}" --gtest_list_tests WORKING_DIRECTORY "${dir}" TIMEOUT 300
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    # An executable that cannot even list its tests fails as one test, showing why.
    file(WRITE "${out}" "add_test([=[${exe}]=] [=[${exe}]=] --gtest_list_tests)\n"
                        "set_tests_properties([=[${exe}]=] PROPERTIES WORKING_DIRECTORY [=[${dir}]=] ENVIRONMENT [=[${env}]=])\n")
    return()
  endif()
  set(lockprop "")
  if(lock)
    set(lockprop " RESOURCE_LOCK [=[${lock}]=]")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    # "Suite." or "Prefix/Suite.  # TypeParam = ..." starts a suite; its tests are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "^DISABLED_|/DISABLED_")
        set(suite "")
      else()
        list(APPEND suites "${suite}")
        string(MAKE_C_IDENTIFIER "${suite}" id)
        set(count_${id} 0)
      endif()
    elseif(suite AND line MATCHES "^  [^ ]" AND NOT line MATCHES "^  DISABLED_")
      math(EXPR count_${id} "${count_${id}} + 1")
    endif()
  endforeach()
  if(NOT suites)
    # No suite at all is a broken listing (an executable caught mid-build), never a silent pass.
    file(WRITE "${out}" "add_test([=[${exe} lists no tests]=] [=[${CMAKE_COMMAND}]=] -E false)\n")
    return()
  endif()
  set(script "")
  foreach(suite IN LISTS suites)
    # Without times of an earlier run CTest starts the costliest first: a long suite then does
    # not run alone at the end.
    string(MAKE_C_IDENTIFIER "${suite}" id)
    string(APPEND script
      "add_test([=[${suite}]=] [=[${exe}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${dir}]=] TIMEOUT ${timeout}"
      " COST ${count_${id}} ENVIRONMENT [=[${env}]=]${lockprop})\n")
  endforeach()
  file(WRITE "${out}" "${script}")
endfunction()
