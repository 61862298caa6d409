# The `devserver` fixture: a private MariaDB and one stand-in with TLS on a free loopback port,
# started fresh for each test run by scripts/demo-server and stopped after the last test that needs
# it. Its info file (KORVANTA_DEVSERVER_INFO_FILE) tells the suites where everything is.
set(fixture_dir ${CMAKE_CURRENT_BINARY_DIR}/fixture)
# Included from tests/ alone in the thread-sanitizer build: the info file's folder may not exist yet.
get_filename_component(info_dir ${KORVANTA_DEVSERVER_INFO_FILE} DIRECTORY)
file(MAKE_DIRECTORY ${info_dir})
add_test(NAME devserver_fixture_start
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/demo-server start --fresh --port 0 --dir ${fixture_dir}
            --info-file ${KORVANTA_DEVSERVER_INFO_FILE} --binary $<TARGET_FILE:korvanta-devserver>
            -- --login-failure-delay-ms 200)
set_tests_properties(devserver_fixture_start PROPERTIES
    FIXTURES_SETUP devserver TIMEOUT 600 ENVIRONMENT "${KORVANTA_TEST_ENVIRONMENT}")
add_test(NAME devserver_fixture_stop
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/demo-server stop --dir ${fixture_dir})
set_tests_properties(devserver_fixture_stop PROPERTIES FIXTURES_CLEANUP devserver TIMEOUT 120)
