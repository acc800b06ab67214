# Test set-up shared by every tests/<area> folder: one QtTest executable per file,
# each registered with CTest and run offscreen with its output kept in the build tree.
set(QUANDRO_ARTIFACT_DIR ${PROJECT_BINARY_DIR}/artifacts)
set(QUANDRO_TEST_TMP ${PROJECT_BINARY_DIR}/testtmp)
set(QUANDRO_XDG_RUNTIME ${PROJECT_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${QUANDRO_ARTIFACT_DIR} ${QUANDRO_TEST_TMP} ${QUANDRO_XDG_RUNTIME})
file(CHMOD ${QUANDRO_XDG_RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(QUANDRO_TEST_ENV
    "ARTIFACT_DIR=${QUANDRO_ARTIFACT_DIR}"
    "TMPDIR=${QUANDRO_TEST_TMP}"
    "XDG_RUNTIME_DIR=${QUANDRO_XDG_RUNTIME}"
    "XDG_CONFIG_HOME=${QUANDRO_TEST_TMP}/config"
    "LC_ALL=C.UTF-8"
    "TZ=Europe/Berlin")

# quandro_test(<name> SOURCES a.cpp ... LIBS lib ...)
function(quandro_test name)
  cmake_parse_arguments(QT "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT QT_SOURCES)
    set(QT_SOURCES ${name}.cpp)
  endif()
  if(NOT QT_TIMEOUT)
    set(QT_TIMEOUT 120)
  endif()
  foreach(src ${QT_SOURCES})
    if(NOT IS_ABSOLUTE ${src} AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      message(WARNING "${name}: ${src} is missing; test not built")
      return()
    endif()
  endforeach()
  add_executable(${name} ${QT_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${QT_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QUANDRO_TEST_ENV}"
    TIMEOUT ${QT_TIMEOUT})
endfunction()

# quandro_xvfb_test(<name> SOURCES a.cpp ... LIBS lib ...)
# A test on a real X server (Xvfb) with the openbox window manager, for what the
# offscreen platform cannot show: frames, focus, activation, real mouse clicks.
# scripts/xvfb-openbox.sh starts the test only once openbox manages the screen, and
# fails it with a message saying so when the X server or openbox does not come.
# Not built when Xvfb, xauth, openbox or xprop is missing.
function(quandro_xvfb_test name)
  cmake_parse_arguments(QX "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  find_program(XVFB Xvfb)
  find_program(XAUTH xauth)
  find_program(OPENBOX openbox)
  find_program(XPROP xprop)
  if(NOT XVFB OR NOT XAUTH OR NOT OPENBOX OR NOT XPROP)
    message(STATUS "${name}: Xvfb, xauth, openbox or xprop missing; test not built")
    return()
  endif()
  if(NOT QX_SOURCES)
    set(QX_SOURCES ${name}.cpp)
  endif()
  if(NOT QX_TIMEOUT)
    set(QX_TIMEOUT 180)
  endif()
  add_executable(${name} ${QX_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${QX_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-openbox.sh $<TARGET_FILE:${name}>)
  # Each has an X server of its own (the server picks a free display), so they could
  # run side by side; they run one at a time because each drives a whole desktop
  # (window manager, real input) and they are the heaviest tests of the suite.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${QUANDRO_TEST_ENV}"
    RESOURCE_LOCK xvfb
    TIMEOUT ${QX_TIMEOUT})
endfunction()
