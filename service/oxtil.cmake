# The program Oxtil.
add_executable(Oxtil ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Oxtil PRIVATE qz_service)

# The set-up's tool that writes an empty access store beside the program.
add_executable(CreaAlmacenVacio ${CMAKE_CURRENT_LIST_DIR}/herramientas/CreaAlmacenVacio.cpp)
target_link_libraries(CreaAlmacenVacio PRIVATE qz_datalayer)
