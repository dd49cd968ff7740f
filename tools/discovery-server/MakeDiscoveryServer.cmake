# cmake -DGENERATOR=<generator> -DSTORE=<certificate store> -DDISCOVERY=<settings folder>
#       -P MakeDiscoveryServer.cmake
# Issues the discovery server's certificate with our generator and writes its
# settings file naming the store.
cmake_host_system_information(RESULT host QUERY HOSTNAME)
set(work "${STORE}/.issue")
file(REMOVE_RECURSE "${work}")
execute_process(
    COMMAND "${GENERATOR}" -command issue -storePath "${work}"
            -subjectName "CN=UA Local Discovery Server/DC=${host}"
            -applicationUri "urn:${host}:UA:LDS" -domainNames "${host}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The discovery server's certificate could not be issued: ${output}")
endif()
file(GLOB issued "${work}/certs/*.der")
file(MAKE_DIRECTORY "${STORE}/own/certs" "${STORE}/trusted/certs" "${DISCOVERY}")
file(COPY_FILE "${issued}" "${STORE}/own/certs/ualdscert.der")
file(REMOVE_RECURSE "${work}")
file(WRITE "${DISCOVERY}/ualds.ini"
    "; Settings of the build's stand-in for the Local Discovery Server.\n"
    "[PKI]\n"
    "CertificateStorePath = \"${STORE}\"\n")
