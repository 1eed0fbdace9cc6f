import { ErrorBanner } from './home/ErrorBanner';
import { ModeCard } from './home/ModeCard';
import { RecentTranscripts } from './home/RecentTranscripts';
import { RecorderCard } from './home/RecorderCard';
import { SetupCard } from './home/SetupCard';
import { ShowPillButton } from './home/ShowPillButton';
import './history/history.css';
import './home/home.css';

/** Dictate from the main window and pick up what was said. */
export function HomeTab() {
  return (
    <div className="bv-home">
      <ErrorBanner />
      <SetupCard />
      <RecorderCard />
      <ModeCard />
      <RecentTranscripts />
      <ShowPillButton />
    </div>
  );
}
