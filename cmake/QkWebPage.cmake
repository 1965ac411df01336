# How the browser build's quiverkeep is linked: a .js loader, the .wasm, and one .data package
# with the resources (and their manifest, checked at boot as on a desktop) and the fonts the text
# draws with, at the paths the game reads them from. scripts/web puts them beside index.html.
set(QK_WEB_FONTS
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(qk_manifest_file ${CMAKE_BINARY_DIR}/resources.manifest)
# SHELL: keeps each flag with its file (CMake drops repeated options otherwise).
set(qk_preload "SHELL:--preload-file ${QK_ROOT}/resources@/resources"
  "SHELL:--preload-file ${qk_manifest_file}@/resources/resources.manifest")
foreach(font ${QK_WEB_FONTS})
  list(APPEND qk_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(quiverkeep PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=96MB
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's audio asks for these from the runtime (a file: "$" does not survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${QK_ROOT}/app/web/runtime_functions.json
  "-sEXPORTED_FUNCTIONS=['_main','_qk_state','_qk_screen','_qk_flushes','_qk_pref','_qk_crate_choice','_qk_page_visible']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${QK_ROOT}/app/web/pre.js"
  ${qk_preload})
set_target_properties(quiverkeep PROPERTIES LINK_DEPENDS "${qk_manifest_file};${QK_ROOT}/app/web/pre.js")
add_dependencies(quiverkeep qk_manifest)
