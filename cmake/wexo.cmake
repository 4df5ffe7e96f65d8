# Shared build rules for the program's libraries, tests and benchmarks.

set(WEXO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)

# wexo_library(NAME [CORE] SOURCES ... LIBS ...)
# CORE libraries must not use Qt Widgets; the rest are GUI libraries.
function(wexo_library name)
  cmake_parse_arguments(ARG "CORE" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${WEXO_WARNINGS})
  if(ARG_CORE)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql ${ARG_LIBS})
  else()
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::Widgets ${ARG_LIBS})
  endif()
endfunction()

# wexo_test(NAME SOURCES ... LIBS ...): a Qt Test executable registered with CTest.
function(wexo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${WEXO_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test wexo_testsupport ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  # Sanitized code runs a few times slower.
  if(WEXO_SANITIZE)
    set(timeout 1200)
  else()
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WEXO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${timeout})
endfunction()

# wexo_bench(NAME SOURCES ... LIBS ...): a benchmark program, built but not run by the tests.
function(wexo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${WEXO_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE wexo_testsupport ${ARG_LIBS})
endfunction()
