# kairo-ctl's manual page and bash completion, included at the end of this
# folder's CMakeLists.txt. The page is made from the program's own --help and
# --version by help2man, with each command's own --help as its COMMANDS
# (kairo-ctl-commands.cmake), so it cannot drift from what the program does;
# kairo-ctl.h2m adds the examples and the files.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kairo-ctl.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kairo-ctl)

find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(kairo_ctl_man ${CMAKE_CURRENT_BINARY_DIR}/kairo-ctl.1)
  set(kairo_ctl_commands ${CMAKE_CURRENT_BINARY_DIR}/kairo-ctl-commands.h2m)
  # Debian wants manual pages compressed: gzip -n keeps the package the same
  # from build to build.
  add_custom_command(OUTPUT ${kairo_ctl_man} ${kairo_ctl_man}.gz ${kairo_ctl_commands}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${CMAKE_COMMAND} -DKAIRO_CTL=$<TARGET_FILE:kairo-ctl> -DOUTPUT=${kairo_ctl_commands}
      -P ${CMAKE_CURRENT_LIST_DIR}/kairo-ctl-commands.cmake
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${HELP2MAN} --no-info --section=1
      "--name=change the settings of the ZENDRA KAIRO MOUSE K1 from the command line"
      --include=${kairo_ctl_commands} --include=${CMAKE_CURRENT_LIST_DIR}/kairo-ctl.h2m
      --output=${kairo_ctl_man} $<TARGET_FILE:kairo-ctl>
    COMMAND gzip -9nc ${kairo_ctl_man} > ${kairo_ctl_man}.gz
    DEPENDS kairo-ctl ${CMAKE_CURRENT_LIST_DIR}/kairo-ctl.h2m
      ${CMAKE_CURRENT_LIST_DIR}/kairo-ctl-commands.cmake
    COMMENT "Writing kairo-ctl's manual page" VERBATIM)
  add_custom_target(kairo-ctl_man ALL DEPENDS ${kairo_ctl_man}.gz)
  install(FILES ${kairo_ctl_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: kairo-ctl is built without its manual page (scripts/deps.sh installs help2man)")
endif()
