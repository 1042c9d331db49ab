# The Debian packages, made by CPack's DEB generator (tools/package.sh runs it): turnwise (the
# programs and their files) and, where the Python package is built, python3-turnwise, one a component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME turnwise)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL turnwise)
set(CPACK_DEBIAN_TURNWISE_PACKAGE_NAME turnwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Turnwise project")
set(CPACK_PACKAGE_CONTACT "${TURNWISE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories 755 whatever the umask of the machine that builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TURNWISE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/turnwise/turnwise)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the binary links, by dpkg-shlibdeps
# Synopsis, then the extended description; CPack indents it and turns the empty line into " .".
set(CPACK_DEBIAN_TURNWISE_DESCRIPTION "calculator for single-layer air-core coils
Turnwise works out single-layer coils wound on a thin, round, non-metallic
former. From the coil length, the inner diameter and the wire diameter it
gives the inductance of a number of windings, or the number of windings that
gives a wanted inductance, with the fewest windings and the coil length that
come closest to it.

It is a full-screen, keyboard-driven program in the look of a 640x480,
16-colour PC screen. Results outside the limits of its model are shown in
red.")

if(TARGET turnwise_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-turnwise)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SOURCE turnwise)
  # The interpreter the module was built for, and NumPy for the arrays; the libraries by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${TURNWISE_PYTHON_VERSION}~), python3 (<< ${TURNWISE_PYTHON_NEXT}), python3-numpy")
  # Its byte code compiled on install and removed on removal, as Debian's Python packages do.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/python3-turnwise/postinst
      ${PROJECT_SOURCE_DIR}/packaging/python3-turnwise/prerm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "single-layer air-core coil calculations for Python 3
The module turnwise gives the calculations of turnwise-calc from the same
engine: the inductance of a single-layer air-core coil from its dimensions
and windings, the windings for a wanted inductance, the inductance of the
helix the coil is (with its uncertainty) and the coil's wire, resistance,
self-capacitance, self-resonance and its figures at a frequency.

Single calls return what turnwise-calc --json prints; arrays of coils give
NumPy columns named like its CSV columns.")
endif()
include(CPack)
