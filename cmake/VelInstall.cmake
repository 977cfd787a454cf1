# Installation: the library with its public headers, the stand-in framework,
# the loadable plug-in, the tools and the sample collection, an exported CMake package
# (find_package(VelDiscipline)) and pkg-config files.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/VelDiscipline)
set(VEL_INSTALL_PLINTH_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/Plinth)
set(VEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/VelDiscipline)
set(VEL_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/veldiscipline/plugins
    CACHE STRING "Folder, relative to the prefix, for the loadable plug-in")

# What a host needs: the item, the module, the plug-in's factory, the engine
# and the element base that the engine's lookups return, and the helpers for
# untrusted template text (file reading, the screen before QDom, the type
# index). Parts, definitions,
# builds and the geometry helpers stay private to the library.
set(VEL_PUBLIC_HEADERS
  core/VelGlobal.h
  engine/VelDocumentScreen.h
  engine/VelInputFile.h
  engine/VelTypeIndex.h
  engine/VelVectorium.h
  engine/VelTemplateMetadata.h
  parts/VelSVGElement.h
  item/VelDisciplineItem.h
  item/VelDisciplinePlugin.h
  item/VelModuleDiscipline.h)
list(TRANSFORM VEL_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
set_target_properties(veldiscipline PROPERTIES PUBLIC_HEADER "${VEL_PUBLIC_HEADERS}")
# Both <VelDisciplineItem.h> (as in the build tree) and
# <VelDiscipline/VelDisciplineItem.h> work for an installed consumer.
target_include_directories(veldiscipline PUBLIC
  $<INSTALL_INTERFACE:${VEL_INSTALL_INCLUDEDIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# The stand-in framework: every header is part of its interface.
file(GLOB VEL_PLINTH_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/plinth/*.h)
set_target_properties(plinth PROPERTIES PUBLIC_HEADER "${VEL_PLINTH_HEADERS}")
target_include_directories(plinth PUBLIC $<INSTALL_INTERFACE:${VEL_INSTALL_PLINTH_INCLUDEDIR}>)

# Installed binaries find the installed libraries beside them.
file(RELATIVE_PATH vel_bin_to_lib ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH vel_plugin_to_lib ${CMAKE_INSTALL_PREFIX}/${VEL_INSTALL_PLUGINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
set_target_properties(veldiscipline PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(veldiscipline_plugin PROPERTIES INSTALL_RPATH "$ORIGIN/${vel_plugin_to_lib}" EXPORT_NAME plugin)

set(VEL_EXPORTED_PROGRAMS)
foreach(program veltemplate velboard)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${vel_bin_to_lib}")
    list(APPEND VEL_EXPORTED_PROGRAMS ${program})
  endif()
endforeach()

install(TARGETS veldiscipline EXPORT VelDisciplineTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${VEL_INSTALL_INCLUDEDIR})
install(TARGETS plinth EXPORT VelDisciplineTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${VEL_INSTALL_PLINTH_INCLUDEDIR})
install(TARGETS veldiscipline_plugin EXPORT VelDisciplineTargets LIBRARY DESTINATION ${VEL_INSTALL_PLUGINDIR})
if(VEL_EXPORTED_PROGRAMS)
  install(TARGETS ${VEL_EXPORTED_PROGRAMS} EXPORT VelDisciplineTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The sample collection, for hosts and the demo board.
install(FILES ${PROJECT_SOURCE_DIR}/templates/samples.xml DESTINATION ${VEL_INSTALL_TEMPLATESDIR})

install(EXPORT VelDisciplineTargets NAMESPACE VelDiscipline:: DESTINATION ${VEL_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelDisciplineConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VelDisciplineConfig.cmake
  INSTALL_DESTINATION ${VEL_INSTALL_CMAKEDIR}
  PATH_VARS VEL_INSTALL_PLUGINDIR VEL_INSTALL_TEMPLATESDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelDisciplineConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelDisciplineConfig.cmake ${PROJECT_BINARY_DIR}/VelDisciplineConfigVersion.cmake
  DESTINATION ${VEL_INSTALL_CMAKEDIR})

# pkg-config files whose prefix is found relative to their own folder, so
# that an installed tree can be moved.
file(RELATIVE_PATH VEL_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" VEL_PC_TO_PREFIX "${VEL_PC_TO_PREFIX}")
foreach(pc veldiscipline plinth)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
