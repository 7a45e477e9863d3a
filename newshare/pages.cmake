# New-share subscription page.
target_sources(lumotrade PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CNewStock.h ${CMAKE_CURRENT_LIST_DIR}/CNewStock.cpp)
