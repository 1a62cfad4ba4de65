# Test support shared by the test rooms.
#
# DREVIK_TEST_ENV: environment every test runs with. The tests start their own drevikd-sim on a
# private endpoint; they find it through DREVIKD_SIM. What the client keeps in the user's cache
# directory (the landing screens' background) stays in the build tree.
set(DREVIK_TEST_ENV
    "DREVIKD_SIM=$<TARGET_FILE:drevikd-sim>"
    "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache"
    "QT_QPA_PLATFORM=offscreen"
    "DREVIK_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
