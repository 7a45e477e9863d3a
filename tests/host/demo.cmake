# The demo host starts, opens a module, renders its window and writes a PNG.
# Included by tests/host/CMakeLists.txt; run with -P it is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
    file(REMOVE ${PNG})
    execute_process(COMMAND ${DEMO} --module ptmr --module md_wtpk_b --screenshot ${PNG}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
    message("${out}${err}")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "lumodemo failed: ${rc}")
    endif()
    if(NOT EXISTS ${PNG})
        message(FATAL_ERROR "no screenshot written")
    endif()
    file(SIZE ${PNG} size)
    file(READ ${PNG} signature LIMIT 8 HEX)
    if(size LESS 1000 OR NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "not a PNG image: ${size} bytes, ${signature}")
    endif()
    message("screenshot ok: ${size} bytes")
    return()
endif()

lumo_add_test(tst_demohost SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demohost.cpp
    ${CMAKE_SOURCE_DIR}/host/demo/HostBus.cpp ${CMAKE_SOURCE_DIR}/host/demo/QuoteService.cpp
    LIBS simcounter localcomm)
target_include_directories(tst_demohost PRIVATE ${CMAKE_SOURCE_DIR}/host/demo)

lumo_add_test(tst_demowindow SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demowindow.cpp
    ${CMAKE_SOURCE_DIR}/host/demo/DemoWindow.cpp ${CMAKE_SOURCE_DIR}/host/demo/HostBus.cpp
    ${CMAKE_SOURCE_DIR}/host/demo/QuoteService.cpp ${CMAKE_SOURCE_DIR}/host/demo/ModuleCatalog.cpp
    LIBS lumotrade simcounter lumotestkit GUI)
target_include_directories(tst_demowindow PRIVATE ${CMAKE_SOURCE_DIR}/host/demo)

if(TARGET lumodemo)
    add_test(NAME demo_screenshot
        COMMAND ${LUMO_GUI_RUN} ${CMAKE_COMMAND} -DDEMO=$<TARGET_FILE:lumodemo>
                -DPNG=${CMAKE_CURRENT_BINARY_DIR}/demo_screenshot.png -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(demo_screenshot PROPERTIES LABELS gui TIMEOUT 120
        ENVIRONMENT "LUMOTRADE_HOME=${CMAKE_CURRENT_BINARY_DIR}/demo-home;QT_XCB_GL_INTEGRATION=none")
endif()

lumo_add_test(tst_demoscreens SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demoscreens.cpp ${CMAKE_CURRENT_LIST_DIR}/ClipFinder.cpp
    ${CMAKE_SOURCE_DIR}/host/demo/DemoWindow.cpp ${CMAKE_SOURCE_DIR}/host/demo/HostBus.cpp
    ${CMAKE_SOURCE_DIR}/host/demo/QuoteService.cpp ${CMAKE_SOURCE_DIR}/host/demo/ModuleCatalog.cpp
    LIBS lumotrade simcounter lumotestkit GUI TIMEOUT 300)
target_include_directories(tst_demoscreens PRIVATE ${CMAKE_SOURCE_DIR}/host/demo)
