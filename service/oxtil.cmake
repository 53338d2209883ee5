# The program Oxtil.
add_executable(Oxtil ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Oxtil PRIVATE qz_service)
