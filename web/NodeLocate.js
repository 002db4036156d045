// Under node, the module's files (forge.wasm, forge.data) are found next to forge.js, from any
// working folder. In a page, the page's own Module says where they are.
var Module = typeof Module != 'undefined' ? Module : {};
if (typeof process == 'object' && typeof process.versions == 'object' && typeof process.versions.node == 'string') {
  Module['locateFile'] = function(path) { return require('path').join(__dirname, path); };
}
