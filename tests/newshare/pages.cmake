# The new-share page and its batch panel against the scripted counter.
if(TARGET lumotestkit)
    foreach(name tst_newstock tst_newstockwidget)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
endif()

# Both new-share modules in the demo host against the stateful counter.
if(TARGET lumotestkit)
    lumo_add_test(tst_newsharedemo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_newsharedemo.cpp
        ${CMAKE_SOURCE_DIR}/host/demo/DemoWindow.cpp ${CMAKE_SOURCE_DIR}/host/demo/HostBus.cpp
        ${CMAKE_SOURCE_DIR}/host/demo/QuoteService.cpp ${CMAKE_SOURCE_DIR}/host/demo/ModuleCatalog.cpp
        LIBS lumotrade simcounter lumotestkit GUI)
    target_include_directories(tst_newsharedemo PRIVATE ${CMAKE_SOURCE_DIR}/host/demo)
endif()
