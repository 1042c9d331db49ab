# The Windows build, cross-compiled with MinGW-w64 (the toolchain file mingw-w64.cmake; tools/windows.sh
# configures it): turnwise.exe on the Win32 host with its icon, version information and manifest,
# turnwise-calc.exe, and with BUILD_TESTING the engine's, number texts', solvers' and
# calculator's test suites, built with GoogleTest from Debian's googletest sources and run under
# Wine by CTest. Both programs are linked statically: they need no DLL but Windows' own.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  message(FATAL_ERROR "hosts/win32/build.cmake is the Windows build: configure with the toolchain hosts/win32/mingw-w64.cmake")
endif()
set(TURNWISE_APP OFF)
enable_language(RC)
set(win32_dir ${CMAKE_CURRENT_LIST_DIR})
set(TURNWISE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(TURNWISE_WINDOWS_ICON "" CACHE FILEPATH "The program's icon file, written by make-windows-icon of a native build")
if(NOT EXISTS "${TURNWISE_WINDOWS_ICON}")
  message(FATAL_ERROR "TURNWISE_WINDOWS_ICON must name the icon file make-windows-icon wrote (tools/windows.sh does it)")
endif()

# Hardened as far as the PE linker goes: it sets ASLR and DEP itself; the stack protector needs
# its library. No time stamp in the files, so that two builds are the same bytes.
if(TURNWISE_HARDEN)
  add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
endif()
add_link_options(-static -Wl,--no-insert-timestamp $<$<CONFIG:Release>:-s>)
# Square roots as the processor's exactly rounded instruction, the same bits as on Linux: where errno
# might be set, GCC calls MinGW-w64's own sqrt in places, which rounds twice (x87 extended precision)
# and was seen a unit in the last place off. Nothing here reads errno.
add_compile_options(-fno-math-errno)
add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601)  # Windows 7 and later
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)  # the build itself never runs Wine

add_subdirectory(engine)
add_subdirectory(hosts/interface)
add_subdirectory(hosts/picture_view)
add_subdirectory(graphics)
add_subdirectory(keyboard)
add_subdirectory(hosts/win32)
add_subdirectory(entry)
add_subdirectory(screens)
add_subdirectory(calc)

# windows_resources(TARGET NAME DESCRIPTION MANIFEST): the program's icon, version information and
# manifest compiled into it.
function(windows_resources target name description manifest)
  set(TURNWISE_RC_NAME ${name})
  set(TURNWISE_RC_DESCRIPTION ${description})
  set(TURNWISE_RC_ICON ${TURNWISE_WINDOWS_ICON})
  set(TURNWISE_RC_MANIFEST ${manifest})
  set(TURNWISE_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${win32_dir}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${TURNWISE_WINDOWS_ICON} ${manifest})
endfunction()

add_executable(turnwise WIN32 screens/main.cpp)
target_link_libraries(turnwise PRIVATE turnwise_command_line turnwise_screens turnwise_host_win32)
windows_resources(turnwise turnwise "Turnwise: inductance and windings of single-layer air-core coils"
  ${win32_dir}/turnwise.manifest)

windows_resources(turnwise-calc turnwise-calc "Turnwise's calculations from the command line"
  ${win32_dir}/turnwise-calc.manifest)

if(NOT BUILD_TESTING)
  return()
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TURNWISE_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)
# Listing a suite's tests starts it under Wine, which on a loaded machine takes longer than
# GoogleTest's five seconds.
function(gtest_discover_tests target)
  _gtest_discover_tests(${target} ${ARGN} DISCOVERY_TIMEOUT 120)
endfunction()
add_subdirectory(tests/numbers)
add_subdirectory(tests/reference)
add_subdirectory(tests/solvers)
add_subdirectory(tests/rf)
# The calculator's suite on the headless host; the PNG files of the test kit are not needed there
# (Debian has no libpng for MinGW).
add_library(turnwise_testkit STATIC testkit/key_script.cpp testkit/screen_text.cpp)
target_include_directories(turnwise_testkit PUBLIC testkit)
target_link_libraries(turnwise_testkit PUBLIC turnwise_graphics turnwise_keyboard)
add_library(turnwise_host_headless OBJECT testkit/host_headless.cpp)
target_link_libraries(turnwise_host_headless PUBLIC turnwise_testkit)
add_subdirectory(tests/calc)
# Text typed as VK_PACKET key messages (SendInput with Unicode), for the window's checks under Wine.
add_executable(send-text tests/windows/send_text.cpp)
