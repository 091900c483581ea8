# Builds the Debian package afresh into DEB_DIR, for the package tests.
# Run as: cmake -DCPACK=... -DCONFIG=... -DDEB_DIR=... -P build_deb.cmake
file(REMOVE_RECURSE ${DEB_DIR})
execute_process(COMMAND ${CPACK} -G DEB -B ${DEB_DIR} --config ${CONFIG}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
file(GLOB debs ${DEB_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${DEB_DIR}, found: ${debs}")
endif()
