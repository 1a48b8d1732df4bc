# The library as an installed package: static libraries, their headers under
# include/zelkor/, a CMake package (zelkor::platform ... zelkor::zelkor) and a pkg-config
# file. Every path in the package is relative to its own location, so the tree can be moved.
include(CMakePackageConfigHelpers)

# Link order: each library before the ones it uses.
set(ZK_PACKAGE_LIBS zk_front zk_textwin zk_picture zk_effects zk_engine zk_platform zk_rom_sets zk_png)
set(ZK_PACKAGE_HEADER_DIRS platform engine effects picture textwin front)
set(ZK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/zelkor)

# One target for all of it.
add_library(zk_zelkor INTERFACE)
target_link_libraries(zk_zelkor INTERFACE ${ZK_PACKAGE_LIBS})

foreach(lib ${ZK_PACKAGE_LIBS} zk_zelkor zk_warnings)
  string(REGEX REPLACE "^zk_" "" name ${lib})
  set_target_properties(${lib} PROPERTIES EXPORT_NAME ${name})
endforeach()
# Users include <zelkor/engine/renderers.h>; the headers include each other by their folder.
foreach(lib ${ZK_PACKAGE_LIBS})
  target_include_directories(${lib} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
                                           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zelkor>)
endforeach()

# zk_warnings comes along only because static libraries name their private links.
install(TARGETS ${ZK_PACKAGE_LIBS} zk_zelkor zk_warnings EXPORT zelkorTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(dir ${ZK_PACKAGE_HEADER_DIRS})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelkor/${dir}
          FILES_MATCHING PATTERN "*.h")
endforeach()
# The friendly front's one header, at the top: #include <zelkor/zelkor.h>.
install(FILES ${PROJECT_SOURCE_DIR}/front/zelkor.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelkor)
install(FILES ${PROJECT_SOURCE_DIR}/host/image/png_writer.h ${PROJECT_SOURCE_DIR}/host/image/png_encode.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelkor/host/image)

install(EXPORT zelkorTargets NAMESPACE zelkor:: DESTINATION ${ZK_INSTALL_CMAKEDIR})
set(ZK_PACKAGE_DATADIR ${CMAKE_INSTALL_DATADIR}/zelkor)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zelkorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zelkorConfig.cmake INSTALL_DESTINATION ${ZK_INSTALL_CMAKEDIR}
  PATH_VARS ZK_PACKAGE_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zelkorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zelkorConfig.cmake ${PROJECT_BINARY_DIR}/zelkorConfigVersion.cmake
        DESTINATION ${ZK_INSTALL_CMAKEDIR})

# pkg-config: the prefix is found from the .pc file's own place.
set(ZK_PC_LIBS "")
foreach(lib ${ZK_PACKAGE_LIBS})
  string(APPEND ZK_PC_LIBS " -l${lib}")
endforeach()
file(RELATIVE_PATH ZK_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/zelkor.pc.in ${PROJECT_BINARY_DIR}/zelkor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zelkor.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
