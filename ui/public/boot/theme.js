// Copies the stored theme to the root before anything is painted, so the
// window never flashes the default colours. Loaded from each page's <head>
// before its style sheets; a file of its own, as the pages run no inline
// script.
try {
  var theme = JSON.parse(localStorage.getItem('borvanta-voice-settings')).state.themeName;
  if (typeof theme === 'string' && theme) document.documentElement.dataset.theme = theme;
} catch (e) {}
