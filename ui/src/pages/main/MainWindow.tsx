import { TitleBar } from './TitleBar';

export function MainWindow() {
  return (
    <div className="bv-main-window">
      <TitleBar />
      <main className="bv-content">
        <p className="bv-content-placeholder">Welcome to Borvanta Voice.</p>
      </main>
    </div>
  );
}
