# Assembles the package directory the way the user finds it: the programs, kaleid.env and the
# folders SCENES, TEXTURES, OBJETS and IMAGES (pictures are written there).
set(KALEID_DIST_DIR ${PROJECT_BINARY_DIR}/dist CACHE PATH "Package directory")
set(dist ${KALEID_DIST_DIR})
file(MAKE_DIRECTORY ${dist}/SCENES ${dist}/TEXTURES ${dist}/OBJETS ${dist}/IMAGES)
file(WRITE ${PROJECT_BINARY_DIR}/kaleid.env.in
     "${dist}/SCENES\n${dist}/TEXTURES\n${dist}/OBJETS\n${dist}/IMAGES\n")
file(GLOB example_scenes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/scenes/*)
file(GLOB example_textures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/textures/*)
file(GLOB example_objects CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/objets/*)
set(programs)
foreach(program kaleid_renderer kaleid_launcher_program kaleid_viewer_program kaleid_setup kaleid_merge)
  if(TARGET ${program})
    list(APPEND programs $<TARGET_FILE:${program}>)
  endif()
endforeach()
add_custom_target(package_dir ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_BINARY_DIR}/kaleid.env.in ${dist}/kaleid.env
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
if(programs)
  add_custom_command(TARGET package_dir POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${programs} ${dist}/)
  foreach(program kaleid_renderer kaleid_launcher_program kaleid_viewer_program kaleid_setup kaleid_merge)
    if(TARGET ${program})
      add_dependencies(package_dir ${program})
    endif()
  endforeach()
endif()
# The launcher's files, made by our own tools: the SVGA logo picture, the text logo program for
# plain VGA, and kaleid.bin, the front end's overlay packed by our archive packer.
if(TARGET kaleid_pack AND TARGET kaleid_logo)
  set(launcher_package ${PROJECT_SOURCE_DIR}/launcher/package)
  add_custom_command(OUTPUT ${dist}/kaleid.bin
    COMMAND kaleid_pack ${dist}/kaleid.bin 2 ${launcher_package}/proc000.ovl
    DEPENDS kaleid_pack ${launcher_package}/proc000.ovl)
  add_custom_command(OUTPUT ${dist}/logosvga.pic COMMAND kaleid_logo ${dist}/logosvga.pic DEPENDS kaleid_logo)
  add_custom_command(OUTPUT ${dist}/logovga.pic
    COMMAND ${CMAKE_COMMAND} -E copy ${launcher_package}/logovga.pic ${dist}/logovga.pic
    DEPENDS ${launcher_package}/logovga.pic)
  add_custom_target(launcher_files ALL DEPENDS ${dist}/kaleid.bin ${dist}/logosvga.pic ${dist}/logovga.pic)
  add_dependencies(package_dir launcher_files)
endif()
# The render farm's script beside the renderer and kaleid-merge.
if(TARGET kaleid_merge)
  add_custom_command(TARGET package_dir POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/farm/kaleid-farm ${dist}/)
endif()
