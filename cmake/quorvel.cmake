# quorvel_library(<name> [deps...]): one static library from every .cpp of the calling folder
# (an interface library while the folder has no sources yet).
function(quorvel_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Data folder of the source tree, for tests and tools that read shipped files.
set(QUORVEL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
