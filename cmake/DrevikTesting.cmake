# Test support shared by the test rooms.
#
# DREVIK_TEST_ENV: environment every test runs with. The tests start their own drevikd-sim on a
# private endpoint; they find it through DREVIKD_SIM.
set(DREVIK_TEST_ENV
    "DREVIKD_SIM=$<TARGET_FILE:drevikd-sim>"
    "QT_QPA_PLATFORM=offscreen"
    "DREVIK_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
