// The main window's text size and language before the first paint, so the
// page never paints at one size and jumps to another. The pill shows no
// text of its size, so it loads only theme.js.
try {
  var stored = JSON.parse(localStorage.getItem('borvanta-voice-settings')).state;
  var root = document.documentElement;
  if (typeof stored.appFontSize === 'number') root.style.setProperty('--app-font-size', stored.appFontSize + 'px');
  if (typeof stored.appLanguage === 'string' && stored.appLanguage) root.lang = stored.appLanguage;
} catch {
  // Nothing stored, or not readable: the page's defaults apply.
}
