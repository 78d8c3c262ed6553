# The bank database db2.sqlite, from the npm package zengin-code (every
# Japanese bank and branch).
qxvemo_converted_data(bank_database bank_convert
  ${QXVEMO_NPM_CACHE}/zengin-code/lib/zengin-data.js db2.sqlite
  "db2.sqlite is not built and the bank lists are empty.")
