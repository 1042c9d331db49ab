# The browser build, configured with emcmake (tools/web.sh does it): the site in TURNWISE_WEB_SITE
# (target turnwise_site: index.html, the program and the calculator with their WebAssembly under
# fingerprinted names, the icons, manifest, service worker and the pages' headers, and turnwise.html,
# the single-file edition) and, with
# TURNWISE_WEB_TESTS, the engine's test suites built with GoogleTest from Debian's googletest
# sources and run under node by CTest.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TURNWISE_WEB needs emscripten: emcmake cmake -S . -B build/web-build -DTURNWISE_WEB=ON")
endif()
set(TURNWISE_APP OFF)
set(TURNWISE_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Folder the page is written to")
option(TURNWISE_WEB_TESTS "Build the engine's test suites to run under node" ON)
set(TURNWISE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")

# emscripten's JavaScript optimiser loads acorn, which Debian keeps in /usr/share/nodejs; a node
# that is not Debian's own does not look there by itself.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

find_package(Threads REQUIRED)
add_subdirectory(engine)
add_subdirectory(hosts/interface)
add_subdirectory(graphics)
add_subdirectory(keyboard)
add_subdirectory(hosts/web)
add_subdirectory(entry)
add_subdirectory(screens)
# turnwise-calc's library, for the page's answer; the command-line program itself is not built here.
add_subdirectory(calc)
set_target_properties(turnwise-calc PROPERTIES EXCLUDE_FROM_ALL ON)

find_program(TURNWISE_NODE NAMES node nodejs REQUIRED)

# The linked program and calculator, before the site builder names their files.
set(turnwise_program_dir ${PROJECT_BINARY_DIR}/program)
set_target_properties(turnwise PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${turnwise_program_dir} SUFFIX .js)

# The calculator the page loads beside the program, for the whole answer: turnwise-calc's own library,
# without ASYNCIFY (nothing in it waits), which keeps the program small and fast to load; the page
# instantiates it after the first picture.
add_executable(turnwise-page-calc ${CMAKE_CURRENT_LIST_DIR}/page_calc.cpp)
target_link_libraries(turnwise-page-calc PRIVATE turnwise_page_answer)
target_link_options(turnwise-page-calc PRIVATE --no-entry -sENVIRONMENT=web -sFILESYSTEM=0 -sMODULARIZE=1
  -sEXPORT_NAME=createTurnwiseCalc -sEXPORTED_RUNTIME_METHODS=ccall
  -sEXPORTED_FUNCTIONS=_turnwise_answer,_turnwise_link,_turnwise_link_keys,_turnwise_text)
set_target_properties(turnwise-page-calc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${turnwise_program_dir} SUFFIX .js)

# The icon, drawn by the rasteriser under node for the site builder.
add_executable(turnwise-web-icons ${CMAKE_CURRENT_LIST_DIR}/web_icons.cpp ${PROJECT_SOURCE_DIR}/packaging/coil_icon.cpp)
target_include_directories(turnwise-web-icons PRIVATE ${PROJECT_SOURCE_DIR}/packaging)
target_link_libraries(turnwise-web-icons PRIVATE turnwise_graphics)
target_link_options(turnwise-web-icons PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)  # node cannot fetch a file path
set_target_properties(turnwise-web-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${turnwise_program_dir} SUFFIX .js)

# The npm package: turnwise-calc's engine as an ES module.
add_subdirectory(javascript)

set(turnwise_site_stamp ${PROJECT_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${turnwise_site_stamp}
  COMMAND ${TURNWISE_NODE} ${CMAKE_CURRENT_LIST_DIR}/make_site.js ${CMAKE_CURRENT_LIST_DIR}/index.html
    ${CMAKE_CURRENT_LIST_DIR}/service_worker.js $<TARGET_FILE:turnwise> ${turnwise_program_dir}/turnwise.wasm
    $<TARGET_FILE:turnwise-page-calc> ${turnwise_program_dir}/turnwise-page-calc.wasm
    $<TARGET_FILE:turnwise-web-icons> ${TURNWISE_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E touch ${turnwise_site_stamp}
  DEPENDS turnwise turnwise-page-calc turnwise-web-icons ${CMAKE_CURRENT_LIST_DIR}/make_site.js ${CMAKE_CURRENT_LIST_DIR}/index.html
    ${CMAKE_CURRENT_LIST_DIR}/service_worker.js
  COMMENT "Writing the site and the single-file page")
add_custom_target(turnwise_site ALL DEPENDS ${turnwise_site_stamp})

if(NOT TURNWISE_WEB_TESTS)
  return()
endif()

# GoogleTest compiled here like the rest, without threads (the tests run on one).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TURNWISE_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# emcmake names node with an option that newer node refuses; the plain node is enough here.
set(CMAKE_CROSSCOMPILING_EMULATOR ${TURNWISE_NODE})

# Every test program runs under node: synchronous start-up (node's fetch cannot load a file path),
# its exit code the test's result.
add_link_options(-sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
enable_testing()
include(GoogleTest)
add_subdirectory(tests/numbers)
add_subdirectory(tests/solvers)
