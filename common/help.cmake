# Qt Core only (lumocore): the help server's page addresses.
target_sources(lumocore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HelpUrl.h ${CMAKE_CURRENT_LIST_DIR}/HelpUrl.cpp)
