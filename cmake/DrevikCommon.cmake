# Helpers shared by every room of the project.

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
  cmake_parse_arguments(T "RUN_SERIAL;OWN_SESSION_BUS;X11" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT"
                        ${ARGN})
  foreach(lib IN LISTS T_LIBS)
    # A misspelt or missing library fails here rather than as a linker flag much later.
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "${name}: no library target named ${lib}")
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  drevik_warnings(${name})
  if(CMAKE_CROSSCOMPILING AND WIN32)
    add_test(NAME ${name} COMMAND wine $<TARGET_FILE:${name}>)
  elseif(T_X11)
    # End-to-end tests drive a real X11 window: a private Xvfb display of their own, the xcb
    # platform, and a bus of their own, whatever display the rest of the tests run on.
    find_program(DREVIK_XVFB_RUN xvfb-run REQUIRED)
    find_program(DREVIK_DBUS_RUN_SESSION dbus-run-session REQUIRED)
    add_test(NAME ${name}
             COMMAND ${DREVIK_XVFB_RUN} -a -s "-screen 0 1600x1000x24" ${DREVIK_DBUS_RUN_SESSION} --
                     $<TARGET_FILE:${name}>)
    # Last, so it wins over the offscreen platform of the shared test environment.
    set(T_ENVIRONMENT ${T_ENVIRONMENT} QT_QPA_PLATFORM=xcb)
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
