# Image button: the state-to-image choice (Qt Core only) and the widget.
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageButtonFace.h ${CMAKE_CURRENT_LIST_DIR}/ImageButtonFace.cpp)
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageButton.h ${CMAKE_CURRENT_LIST_DIR}/ImageButton.cpp)
