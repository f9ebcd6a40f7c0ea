// Where this page's backend and file service live. The local web server and the desktop host answer
// this file with the addresses of the backend they started; a hosted deployment serves it as it is,
// and the page keeps the addresses it was built with.
window.__QUORL_ENDPOINTS__ = {};
