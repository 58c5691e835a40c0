# The game for web browsers (included by app/CMakeLists.txt in the Emscripten build made by scripts/web):
# bannerfall.js and bannerfall.wasm beside index.html, and bannerfall.data with the content and the fonts,
# which the page downloads (with its loading bar) before the game starts.
set(BF_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set_target_properties(bannerfall PROPERTIES SUFFIX ".js")
target_link_options(bannerfall PRIVATE
  # The frame loops stay loops: each frame waits for the browser's next one (Browser::AwaitDisplay). Calls
  # through pointers are rewritten too: with exceptions on, every call out of a function with cleanups goes
  # through one (Emscripten's invoke wrappers).
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sDISABLE_EXCEPTION_CATCHING=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1
  -sEXPORTED_RUNTIME_METHODS=callMain
  # SDL's browser audio calls these Emscripten helpers (one resumes the sound on the first tap or key).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-functions.json"
  "SHELL:--pre-js ${web_dir}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${BF_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${BF_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
set_property(TARGET bannerfall APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js)
# The content is packed at link time: a changed content file relinks.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET bannerfall APPEND PROPERTY LINK_DEPENDS ${web_content})
add_custom_command(TARGET bannerfall POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${PROJECT_BINARY_DIR}/index.html)
