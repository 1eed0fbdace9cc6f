// Copies the stored theme and the display language's direction to the root
// before anything is painted, so a window never starts in the default look
// and then jumps to the user's. Loaded from each page's <head> before its
// style sheets; a file of its own, as the pages run no inline script.
try {
  var stored = JSON.parse(localStorage.getItem('borvanta-voice-settings')).state;
  var root = document.documentElement;
  if (typeof stored.themeName === 'string' && stored.themeName) root.dataset.theme = stored.themeName;
  if (typeof stored.appLanguage === 'string' && stored.appLanguage) {
    // The right-to-left display languages; the page's own list says the same.
    root.dir = stored.appLanguage === 'ar' ? 'rtl' : 'ltr';
  }
} catch {
  // Nothing stored, or not readable: the page's defaults apply.
}
