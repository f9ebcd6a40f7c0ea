// Runs before first paint: the light theme unless "dark" was chosen (dark is the style sheet's default).
(function () {
  var light = true;
  try {
    light = localStorage.getItem('ra-rivedirud-theme') !== 'dark';
  } catch (e) {}
  if (light) document.documentElement.setAttribute('data-theme', 'light');
})();
