import { StatusBar } from './StatusBar';
import { useStatusBarView } from './useStatusBarView';

/** The status bar of this window, following its app state and settings. */
export function WindowStatusBar() {
  return <StatusBar view={useStatusBarView()} />;
}
