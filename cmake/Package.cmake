# The package three ways:
# - the package directory dist/ in the build tree, the way the user finds it: the programs,
#   kaleid.env and the folders SCENES, TEXTURES, OBJETS and IMAGES (pictures are written there);
# - `cmake --install build/release --prefix DIR`: the same folder in DIR, with the documentation;
# - `cpack -G DEB` in the build folder: a Debian package, the programs in /usr/bin, the gallery
#   in /usr/share/kaleid (the renderer searches it after the user's folders), the documentation
#   in /usr/share/doc/kaleid.
# Nothing written into the package names the folder it was built in: kaleid.env names the
# folders relative to the package folder, so a copied or moved package works where it stands.

# The programs, by target. A new program of the package is one more name here.
set(KALEID_PACKAGE_PROGRAMS kaleid_renderer kaleid_launcher_program kaleid_viewer_program kaleid_setup kaleid_merge)
# Files made by the build that stand beside the programs (the launcher's files, below).
set(KALEID_PACKAGE_FILES)
set(KALEID_PACKAGE_SCRIPTS)

set(KALEID_DIST_DIR ${PROJECT_BINARY_DIR}/dist CACHE PATH "Package directory")
set(dist ${KALEID_DIST_DIR})
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/kaleid CACHE PATH "Where cmake --install puts the package folder" FORCE)
endif()

file(MAKE_DIRECTORY ${dist}/SCENES ${dist}/TEXTURES ${dist}/OBJETS ${dist}/IMAGES)
file(WRITE ${PROJECT_BINARY_DIR}/package/kaleid.env "SCENES\nTEXTURES\nOBJETS\nIMAGES\n")
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/package/empty)
file(GLOB example_scenes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/scenes/*)
file(GLOB example_textures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/textures/*)
file(GLOB example_objects CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/objets/*)

# The launcher's files, made by our own tools: the SVGA logo picture, the text logo program for
# plain VGA, and kaleid.bin, the front end's overlays packed by our archive packer.
if(TARGET kaleid_pack AND TARGET kaleid_logo AND TARGET frontend_overlays)
  set(launcher_package ${PROJECT_SOURCE_DIR}/launcher/package)
  # The front end's twelve overlays: its programs packed with LZH, its texts with LZW.
  set(packed_overlays)
  foreach(overlay ${KALEID_FRONTEND_OVERLAYS})
    if(overlay MATCHES "TARGET_FILE")
      list(APPEND packed_overlays 2:${overlay})
    else()
      list(APPEND packed_overlays 1:${overlay})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${dist}/kaleid.bin
    COMMAND kaleid_pack ${dist}/kaleid.bin 2 ${packed_overlays}
    DEPENDS kaleid_pack frontend_overlays ${KALEID_FRONTEND_OVERLAYS})
  add_custom_command(OUTPUT ${dist}/logosvga.pic COMMAND kaleid_logo ${dist}/logosvga.pic DEPENDS kaleid_logo)
  add_custom_command(OUTPUT ${dist}/logovga.pic
    COMMAND ${CMAKE_COMMAND} -E copy ${launcher_package}/logovga.pic ${dist}/logovga.pic
    DEPENDS ${launcher_package}/logovga.pic)
  add_custom_target(launcher_files ALL DEPENDS ${dist}/kaleid.bin ${dist}/logosvga.pic ${dist}/logovga.pic)
  list(APPEND KALEID_PACKAGE_FILES ${dist}/kaleid.bin ${dist}/logosvga.pic)
  list(APPEND KALEID_PACKAGE_SCRIPTS ${dist}/logovga.pic)
endif()

set(programs)
foreach(program ${KALEID_PACKAGE_PROGRAMS})
  if(TARGET ${program})
    list(APPEND programs ${program})
  endif()
endforeach()

add_custom_target(package_dir ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_BINARY_DIR}/package/kaleid.env ${dist}/kaleid.env
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${example_scenes} ${dist}/SCENES/
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/TEXTURES ${dist}/OBJETS ${dist}/IMAGES
  COMMENT "Assembling the package directory ${dist}")
if(example_textures)
  add_custom_command(TARGET package_dir POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${example_textures} ${dist}/TEXTURES/)
endif()
if(example_objects)
  add_custom_command(TARGET package_dir POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${example_objects} ${dist}/OBJETS/)
endif()
foreach(program ${programs})
  add_custom_command(TARGET package_dir POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${program}> ${dist}/)
  add_dependencies(package_dir ${program})
endforeach()
if(TARGET launcher_files)
  add_dependencies(package_dir launcher_files)
endif()
# The render farm's script stands beside the renderer and kaleid-merge.
if(TARGET kaleid_merge)
  add_custom_command(TARGET package_dir POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/farm/kaleid-farm ${dist}/)
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/farm/kaleid-farm DESTINATION . COMPONENT paquet)
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/farm/kaleid-farm DESTINATION bin COMPONENT systeme EXCLUDE_FROM_ALL)
endif()

# cmake --install: the package folder (component "paquet", the default installation).
set(documentation ${PROJECT_SOURCE_DIR}/README.md)
set(documentation_folders)
foreach(folder images exemples)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/docs/${folder})
    list(APPEND documentation_folders ${PROJECT_SOURCE_DIR}/docs/${folder})
  endif()
endforeach()
file(GLOB documentation_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)

if(programs)
  install(TARGETS ${programs} RUNTIME DESTINATION . COMPONENT paquet)
endif()
install(FILES ${KALEID_PACKAGE_FILES} ${PROJECT_BINARY_DIR}/package/kaleid.env DESTINATION . COMPONENT paquet)
install(PROGRAMS ${KALEID_PACKAGE_SCRIPTS} DESTINATION . COMPONENT paquet)
install(FILES ${example_scenes} DESTINATION SCENES COMPONENT paquet)
install(FILES ${example_textures} DESTINATION TEXTURES COMPONENT paquet)
install(FILES ${example_objects} DESTINATION OBJETS COMPONENT paquet)
install(DIRECTORY ${PROJECT_BINARY_DIR}/package/empty/ DESTINATION IMAGES COMPONENT paquet)
install(FILES ${documentation} DESTINATION . COMPONENT paquet)
install(FILES ${documentation_pages} DESTINATION docs COMPONENT paquet)
install(DIRECTORY ${documentation_folders} DESTINATION docs COMPONENT paquet)

# The Debian package (component "systeme", installed only when asked for by name, as cpack does).
set(share share/kaleid)
if(programs)
  install(TARGETS ${programs} RUNTIME DESTINATION bin COMPONENT systeme EXCLUDE_FROM_ALL)
endif()
install(FILES ${KALEID_PACKAGE_FILES} DESTINATION ${share} COMPONENT systeme EXCLUDE_FROM_ALL)
install(PROGRAMS ${KALEID_PACKAGE_SCRIPTS} DESTINATION ${share} COMPONENT systeme EXCLUDE_FROM_ALL)
install(FILES ${example_scenes} DESTINATION ${share}/SCENES COMPONENT systeme EXCLUDE_FROM_ALL)
install(FILES ${example_textures} DESTINATION ${share}/TEXTURES COMPONENT systeme EXCLUDE_FROM_ALL)
install(FILES ${example_objects} DESTINATION ${share}/OBJETS COMPONENT systeme EXCLUDE_FROM_ALL)
install(FILES ${documentation} DESTINATION share/doc/kaleid COMPONENT systeme EXCLUDE_FROM_ALL)
install(FILES ${documentation_pages} DESTINATION share/doc/kaleid/docs COMPONENT systeme EXCLUDE_FROM_ALL)
install(DIRECTORY ${documentation_folders} DESTINATION share/doc/kaleid/docs COMPONENT systeme EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaleid)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_VENDOR "Kaleid")
set(CPACK_PACKAGE_CONTACT "Kaleid <kaleid@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ray tracer with a French scene language, its viewer and its launcher")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL systeme)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME kaleid)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window of the previews and the viewer opens SDL2 at run time, so no link names it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
set(CPACK_STRIP_FILES ON)
include(CPack)
