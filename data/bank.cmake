# The bank database db2.sqlite beside the executable, converted from the npm
# package zengin-code (every Japanese bank and branch). scripts/setup fetches
# the package into .cache/npm/zengin-code.
set(QXVEMO_ZENGIN_DATA ${QXVEMO_NPM_CACHE}/zengin-code/lib/zengin-data.js)
if(EXISTS ${QXVEMO_ZENGIN_DATA})
  add_custom_command(
    OUTPUT ${QXVEMO_PROGRAM_DIR}/db2.sqlite
    COMMAND bank_convert ${QXVEMO_ZENGIN_DATA} ${QXVEMO_PROGRAM_DIR}/db2.sqlite
    DEPENDS bank_convert ${QXVEMO_ZENGIN_DATA}
    COMMENT "Converting zengin-code into db2.sqlite"
    VERBATIM)
  add_custom_target(bank_database ALL DEPENDS ${QXVEMO_PROGRAM_DIR}/db2.sqlite)
else()
  message(STATUS "zengin-code not found in ${QXVEMO_NPM_CACHE}: db2.sqlite is not built "
                 "(run scripts/setup)")
endif()
