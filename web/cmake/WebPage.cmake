# The browser page: our own index.html and page.js, the game as quillmarsh.js + quillmarsh.wasm, and
# the assets packed into quillmarsh.data (unpacked to /assets before the game starts).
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
add_custom_target(qm_web_page ALL
  COMMAND ${QM_FILE_PACKAGER} ${QM_WEB_PAGE_DIR}/quillmarsh.data --preload ${QM_ASSET_DIR}@/assets
          --js-output=${QM_WEB_PAGE_DIR}/quillmarsh-data.js >/dev/null
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/page.js ${QM_WEB_PAGE_DIR}/
  DEPENDS qm_assets_copy
  COMMENT "Packing the assets and the page")
