import { ErrorBanner } from './home/ErrorBanner';
import { ModeCard } from './home/ModeCard';
import { RecentTranscripts } from './home/RecentTranscripts';
import { RecorderCard } from './home/RecorderCard';
import { SetupCard } from './home/SetupCard';
import { ShowPillButton } from './home/ShowPillButton';
import styles from './home/home.module.css';

/** Dictate from the main window and pick up what was said. */
export function HomeTab() {
  return (
    <div className={styles.home} data-testid="home">
      <ErrorBanner />
      <SetupCard />
      <RecorderCard />
      <ModeCard />
      <RecentTranscripts />
      <ShowPillButton />
    </div>
  );
}
