# The resources manifest made at build time, and what `cmake --install` puts in a prefix:
# bin/quiverkeep, share/quiverkeep/resources (with the manifest), a desktop entry and an icon.

file(GLOB_RECURSE QK_RESOURCE_FILES CONFIGURE_DEPENDS ${QK_ROOT}/resources/*)
set(QK_MANIFEST ${CMAKE_BINARY_DIR}/resources.manifest)
add_custom_command(OUTPUT ${QK_MANIFEST}
  COMMAND ${CMAKE_COMMAND} -DRESOURCES=${QK_ROOT}/resources -DOUT=${QK_MANIFEST} -P ${QK_ROOT}/cmake/MakeManifest.cmake
  DEPENDS ${QK_RESOURCE_FILES} ${QK_ROOT}/cmake/MakeManifest.cmake
  COMMENT "Resources manifest"
  VERBATIM)
add_custom_target(qk_manifest ALL DEPENDS ${QK_MANIFEST})

include(GNUInstallDirs)
install(TARGETS quiverkeep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The binary looks for share/quiverkeep/resources beside its own folder, so any prefix works.
install(DIRECTORY ${QK_ROOT}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quiverkeep/resources)
install(FILES ${QK_MANIFEST} DESTINATION ${CMAKE_INSTALL_DATADIR}/quiverkeep/resources)
install(FILES ${QK_ROOT}/packaging/quiverkeep.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QK_ROOT}/packaging/quiverkeep.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
