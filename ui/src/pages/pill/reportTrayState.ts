import type { Unsubscribe } from '../../bridge';
import { swallowAndReport } from '../../report';
import type { AppStateStore } from '../../dictation/hostSteps';

/** Tells the core each state the hotkey's dictation goes through, for the tray icon. */
export function reportTrayState(app: AppStateStore, setTrayState: (state: string) => Promise<void>): Unsubscribe {
  let told = app.getState().recordingState;
  return app.subscribe(({ recordingState }) => {
    if (recordingState === told) return;
    told = recordingState;
    void setTrayState(recordingState).catch(swallowAndReport('tray state'));
  });
}
