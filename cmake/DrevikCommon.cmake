# Helpers shared by every room of the project.

# drevik_subdirectories(<dir>...): adds each listed directory that has a CMakeLists.txt, so rooms
# can be added without touching their parent.
function(drevik_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# drevik_add_subdirectories_glob(<pattern>): adds every directory matching the pattern (relative to
# the current source dir) that holds a CMakeLists.txt.
function(drevik_add_subdirectories_glob pattern)
  file(GLOB candidates LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  list(SORT candidates)
  foreach(dir IN LISTS candidates)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# drevik_warnings(<target>): the project's warning level.
function(drevik_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# drevik_add_gtest(<name> SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...] [TIMEOUT s]
#                  [RUN_SERIAL])
# One GoogleTest executable registered as one CTest test (tests inside run in one process, so a
# shared fixture such as a started service is paid for once).
function(drevik_add_gtest name)
  cmake_parse_arguments(T "RUN_SERIAL;OWN_SESSION_BUS" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT"
                        ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  drevik_warnings(${name})
  if(CMAKE_CROSSCOMPILING AND WIN32)
    add_test(NAME ${name} COMMAND wine $<TARGET_FILE:${name}>)
  elseif(T_OWN_SESSION_BUS)
    # A test that owns a well-known name on the session bus (a notification server) gets a bus of
    # its own: tests running beside it would otherwise find the name taken or send to its server.
    find_program(DREVIK_DBUS_RUN_SESSION dbus-run-session REQUIRED)
    add_test(NAME ${name} COMMAND ${DREVIK_DBUS_RUN_SESSION} -- $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  if(T_RUN_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
