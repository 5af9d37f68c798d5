# quira_library(NAME <name> DIRS <folders...> [EXCLUDE <folders...>] [DEPS <libs...>]
#               [TEST_DEPS <libs...>] [FORMS_DEPS <libs...>] [QT])
#
# Builds one static library from every .cpp under the given folders, except those under
# tests/, bench/, fuzz/ and forms/, and those under an EXCLUDE folder (a nested folder that
# is a library of its own). Beside it:
#   <name>_tests  one GoogleTest suite from every tests/*.cpp, registered with CTest;
#   <name>_bench  Google Benchmark programs from bench/*.cpp (built, not run by CTest);
#   <name>_forms  the Qt Widgets forms from forms/*.cpp, when QUIRA_GUI is on, with their
#                 own suite <name>_forms_tests from forms/tests/*.cpp.
# Sources are globbed so that adding a file needs no edit here.
function(quira_library)
  cmake_parse_arguments(Q "QT" "NAME" "DIRS;EXCLUDE;DEPS;TEST_DEPS;FORMS_DEPS" ${ARGN})
  set(srcs)
  set(tests)
  set(benches)
  set(forms)
  set(form_tests)
  foreach(d IN LISTS Q_DIRS)
    set(abs "${CMAKE_SOURCE_DIR}/${d}")
    file(GLOB_RECURSE all CONFIGURE_DEPENDS "${abs}/*.cpp")
    foreach(x IN LISTS Q_EXCLUDE)
      list(FILTER all EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${x}/")
    endforeach()
    foreach(f IN LISTS all)
      file(RELATIVE_PATH rel "${abs}" "${f}")
      if(rel MATCHES "(^|/)forms/(.*/)?tests/")
        list(APPEND form_tests "${f}")
      elseif(rel MATCHES "(^|/)tests/")
        list(APPEND tests "${f}")
      elseif(rel MATCHES "(^|/)bench/")
        list(APPEND benches "${f}")
      elseif(rel MATCHES "(^|/)fuzz/")
      elseif(rel MATCHES "(^|/)forms/")
        list(APPEND forms "${f}")
      else()
        list(APPEND srcs "${f}")
      endif()
    endforeach()
  endforeach()

  # A folder with only forms (or not yet any sources) still gives a library to link against.
  if(srcs)
    add_library(${Q_NAME} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${Q_NAME} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${Q_NAME} ${scope} "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${Q_NAME} ${scope} ${Q_DEPS})
  if(Q_QT AND srcs)
    set_target_properties(${Q_NAME} PROPERTIES AUTOMOC ON)
  endif()

  if(tests)
    add_executable(${Q_NAME}_tests ${tests})
    target_link_libraries(${Q_NAME}_tests PRIVATE ${Q_NAME} ${Q_TEST_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${Q_NAME}_tests PRIVATE
      QUIRA_SAMPLES_DIR="${QUIRA_SAMPLES_DIR}"
      QUIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      QUIRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
    # Listing a sanitized test binary on a busy or slow machine can take far beyond the default 5 s.
    quira_register_tests(${Q_NAME}_tests)
    quira_unity_tests(${Q_NAME}_tests)
  endif()

  if(benches AND benchmark_FOUND)
    foreach(b IN LISTS benches)
      get_filename_component(bn "${b}" NAME_WE)
      add_executable(${Q_NAME}_${bn} "${b}")
      target_link_libraries(${Q_NAME}_${bn} PRIVATE ${Q_NAME} ${Q_TEST_DEPS} benchmark::benchmark benchmark::benchmark_main)
    endforeach()
  endif()

  if(forms AND QUIRA_GUI)
    add_library(${Q_NAME}_forms STATIC ${forms})
    set_target_properties(${Q_NAME}_forms PROPERTIES AUTOMOC ON)
    target_link_libraries(${Q_NAME}_forms PUBLIC ${Q_NAME} ${Q_FORMS_DEPS})
    if(form_tests)
      add_executable(${Q_NAME}_forms_tests ${form_tests})
      target_link_libraries(${Q_NAME}_forms_tests PRIVATE ${Q_NAME}_forms ${Q_TEST_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${Q_NAME}_forms_tests PRIVATE
        QUIRA_SAMPLES_DIR="${QUIRA_SAMPLES_DIR}"
        QUIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        QUIRA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
      quira_register_tests(${Q_NAME}_forms_tests)
      quira_unity_tests(${Q_NAME}_forms_tests)
    endif()
  endif()
endfunction()

# A GoogleTest executable's tests in CTest: one CTest test per GoogleTest test, or with
# QUIRA_CTEST_PER_SUITE one per test suite (the test command's build: a sanitized executable
# takes long to start, and starting it once per test took most of the run). Both list the tests
# when CTest runs, so that listing never slows the build.
# LOCK names a resource that the tests hold one at a time.
function(quira_register_tests target)
  cmake_parse_arguments(R "" "LOCK" "" ${ARGN})
  set(lock "")
  if(R_LOCK)
    set(lock RESOURCE_LOCK ${R_LOCK})
  endif()
  if(NOT QUIRA_CTEST_PER_SUITE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lock})
    return()
  endif()
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include}" CONTENT
"if(NOT EXISTS [=[${suites}]=] OR [=[$<TARGET_FILE:${target}>]=] IS_NEWER_THAN [=[${suites}]=])
  include([=[${CMAKE_SOURCE_DIR}/cmake/QuiraSuites.cmake]=])
  quira_write_suites([=[$<TARGET_FILE:${target}>]=] [=[${suites}]=] [=[${CMAKE_CURRENT_BINARY_DIR}]=] 3000
                     [=[QT_QPA_PLATFORM=offscreen]=] [=[${R_LOCK}]=])
endif()
include([=[${suites}]=])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

# Test suites compile in batches of a few files when QUIRA_UNITY_TESTS is on.
function(quira_unity_tests target)
  if(QUIRA_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  endif()
endfunction()

# quira_fuzz(NAME <target> SOURCES <files...> TEST <libraries under test...> [DEPS <libs...>])
#
# A libFuzzer target, made only with QUIRA_FUZZ (clang). The libraries under test are compiled a
# second time, as <lib>_fuzzcov with coverage and sanitizer instrumentation, so that the fuzzer
# sees their code while no other target's flags change. A library under test that links another
# one under test links its instrumented copy; DEPS are linked as they are.
function(quira_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;TEST;DEPS" ${ARGN})
  set(flags -fsanitize=address,undefined -fno-omit-frame-pointer)
  set(copies)
  foreach(lib IN LISTS F_TEST)
    set(copy ${lib}_fuzzcov)
    if(NOT TARGET ${copy})
      get_target_property(srcs ${lib} SOURCES)
      get_target_property(libdir ${lib} SOURCE_DIR)
      set(abs)
      foreach(s IN LISTS srcs)
        if(IS_ABSOLUTE "${s}")
          list(APPEND abs "${s}")
        else()
          list(APPEND abs "${libdir}/${s}")
        endif()
      endforeach()
      add_library(${copy} STATIC ${abs})
      target_include_directories(${copy} PUBLIC "${CMAKE_SOURCE_DIR}")
      target_compile_options(${copy} PRIVATE -fsanitize=fuzzer-no-link ${flags})
      get_target_property(links ${lib} LINK_LIBRARIES)
      if(links)
        foreach(l IN LISTS links)
          if(l IN_LIST F_TEST)
            target_link_libraries(${copy} PUBLIC ${l}_fuzzcov)
          else()
            target_link_libraries(${copy} PUBLIC ${l})
          endif()
        endforeach()
      endif()
      get_target_property(defs ${lib} COMPILE_DEFINITIONS)
      if(defs)
        target_compile_definitions(${copy} PRIVATE ${defs})
      endif()
    endif()
    list(APPEND copies ${copy})
  endforeach()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer ${flags})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer ${flags})
  target_link_libraries(${F_NAME} PRIVATE ${copies} ${F_DEPS})
endfunction()

# quira_paradox_tables(NAME <target> SOURCE <folder> DEST <folder>)
#
# A target that makes the Paradox tables of a folder of readable layouts (SOURCE/tables.txt and
# one CSV per table, see cmake/paradox_tables.cmake) under DEST through pxload, whenever a layout
# or pxload changes.
function(quira_paradox_tables)
  cmake_parse_arguments(P "" "NAME;SOURCE;DEST" "" ${ARGN})
  file(GLOB_RECURSE layouts CONFIGURE_DEPENDS "${P_SOURCE}/*")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DPXLOAD=$<TARGET_FILE:pxload> -DSOURCE=${P_SOURCE} -DDEST=${P_DEST}
            -P ${CMAKE_SOURCE_DIR}/cmake/paradox_tables.cmake
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS pxload "${P_SOURCE}/tables.txt" ${layouts} ${CMAKE_SOURCE_DIR}/cmake/paradox_tables.cmake
    COMMENT "Making the Paradox tables of ${P_SOURCE}")
  add_custom_target(${P_NAME} ALL DEPENDS "${stamp}")
endfunction()
