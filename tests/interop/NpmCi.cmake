# Installs the pinned npm packages of the interoperability test into BINARY:
#   cmake -DNPM=<npm> -DSOURCE=<folder> -DBINARY=<folder> -P NpmCi.cmake
# A failure does not stop the build, so that the other suites still build and
# run: the test itself fails then and names the log. The stamp tells the test
# (and the next build) that the install is complete.
set(stamp "${BINARY}/npm-ci.stamp")
set(log "${BINARY}/npm-ci.log")
file(REMOVE "${stamp}")
file(COPY "${SOURCE}/package.json" "${SOURCE}/package-lock.json" DESTINATION "${BINARY}")
# Short network timeouts: an unreachable registry must not hold the build for long.
execute_process(
    COMMAND "${NPM}" ci --no-audit --no-fund --ignore-scripts --prefer-offline
            --fetch-retries=1 --fetch-timeout=60000
    WORKING_DIRECTORY "${BINARY}"
    OUTPUT_FILE "${log}" ERROR_FILE "${log}"
    RESULT_VARIABLE result
    TIMEOUT 600)
if(result STREQUAL "0")
    file(TOUCH "${stamp}")
else()
    message(WARNING "npm ci for the interoperability test failed (${result}), see ${log}; "
                    "the test interop_nodeopcua will fail until a build can reach the npm registry.")
endif()
