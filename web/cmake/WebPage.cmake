# The browser page: our own index.html and its scripts, the game as quillmarsh.js + quillmarsh.wasm,
# the assets packed into quillmarsh.data (unpacked to /assets before the game starts), the app
# manifest with its icons and the offline worker; every file also precompressed beside itself.
file(MAKE_DIRECTORY ${QM_WEB_PAGE_DIR})
set_target_properties(quillmarsh PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_WEB_PAGE_DIR})
target_link_options(quillmarsh PRIVATE
  -O3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency]"
  --js-library ${PROJECT_SOURCE_DIR}/web/library_quillmarsh.js)
set_property(TARGET quillmarsh APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/library_quillmarsh.js)

# The sound generator runs at build time under node and writes straight to the build folder.
target_link_options(qm_soundgen PRIVATE -sNODERAWFS=1)
set_target_properties(qm_soundgen PROPERTIES CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch")

find_program(QM_FILE_PACKAGER file_packager PATHS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools
  NO_DEFAULT_PATH REQUIRED)
find_program(QM_PYTHON python3 REQUIRED)
# The page's data is cut for the wire (stage_assets.py): fonttools cuts the font, vorbis-tools
# packs the long sounds, brotli precompresses the page (finish_page.py).
foreach(tool pyftsubset oggenc brotli)
  find_program(QM_TOOL_${tool} ${tool} REQUIRED)
endforeach()
set(qm_web_src ${PROJECT_SOURCE_DIR}/web)
set(qm_web_assets ${CMAKE_BINARY_DIR}/web-assets)
add_custom_target(qm_web_page ALL
  COMMAND ${QM_PYTHON} ${qm_web_src}/stage_assets.py ${QM_ASSET_DIR} ${qm_web_assets}
  COMMAND ${QM_FILE_PACKAGER} ${QM_WEB_PAGE_DIR}/quillmarsh.data --preload ${qm_web_assets}@/assets
          --js-output=${QM_WEB_PAGE_DIR}/quillmarsh-data.js >/dev/null
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qm_web_src}/index.html ${qm_web_src}/save.js
          ${qm_web_src}/loader.js ${qm_web_src}/page.js ${qm_web_src}/manifest.webmanifest ${QM_WEB_PAGE_DIR}/
  COMMAND ${QM_PYTHON} ${qm_web_src}/make_icon.py 192 ${QM_WEB_PAGE_DIR}/icon-192.png
  COMMAND ${QM_PYTHON} ${qm_web_src}/make_icon.py 512 ${QM_WEB_PAGE_DIR}/icon-512.png
  COMMAND ${QM_PYTHON} ${qm_web_src}/finish_page.py ${qm_web_src} ${QM_WEB_PAGE_DIR}
  DEPENDS qm_assets_copy quillmarsh
  COMMENT "Packing the assets and the page")
