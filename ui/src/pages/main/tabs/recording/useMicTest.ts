import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import {
  isInsideDesktopShell,
  onMicTestLevel,
  onRecordingLevel,
  startMicTest,
  stopMicTest,
  type Unsubscribe,
} from '../../../../bridge';
import { failureText, reportSwallowed } from '../../../../report';
import { useSettings } from '../../../../stores/settings';

export interface MicTest {
  testing: boolean;
  level: number;
  error: string | null;
  /** Set outside the desktop shell, where there is no microphone to test. */
  needsDesktop: boolean;
  start(): void;
  stop(): void;
}

/**
 * The microphone test of the Recording tab: the core meters the chosen
 * input without recording it. A dictation takes the recorder from a running
 * test, so a recording level seen during the test means the test is over.
 */
export function useMicTest(): MicTest {
  const deviceId = useSettings((settings) => settings.inputDeviceId);
  const [testing, setTesting] = useState(false);
  const [level, setLevel] = useState(0);
  const [error, setError] = useState<string | null>(null);
  const [needsDesktop, setNeedsDesktop] = useState(false);
  const listeners = useRef<Unsubscribe[]>([]);
  const running = useRef(false);

  const unlisten = useCallback(() => {
    for (const stop of listeners.current.splice(0)) stop();
  }, []);

  const end = useCallback(() => {
    running.current = false;
    setTesting(false);
    setLevel(0);
    unlisten();
  }, [unlisten]);

  const stop = useCallback(() => {
    const wasRunning = running.current;
    end();
    // Only a running test is stopped: the core would refuse anyway while a
    // dictation records, but there is no reason to ask.
    if (wasRunning) stopMicTest().catch((failure) => reportSwallowed('stop microphone test', failure));
  }, [end]);

  const startOn = useCallback(
    async (device: string | null) => {
      try {
        await startMicTest(device);
      } catch (failure) {
        setError(failureText(failure));
        stop();
      }
    },
    [stop],
  );

  const start = useCallback(() => {
    setError(null);
    if (!isInsideDesktopShell()) {
      setNeedsDesktop(true);
      return;
    }
    unlisten();
    listeners.current.push(onMicTestLevel((value) => running.current && setLevel(Number(value) || 0)));
    listeners.current.push(onRecordingLevel(() => running.current && end()));
    running.current = true;
    setTesting(true);
    void startOn(deviceId);
  }, [deviceId, startOn, unlisten, end]);

  // A new device while testing: the test moves to it.
  const firstDevice = useRef(deviceId);
  useEffect(() => {
    if (firstDevice.current === deviceId) return;
    firstDevice.current = deviceId;
    if (!running.current) return;
    setError(null);
    void stopMicTest()
      .catch((failure) => reportSwallowed('stop microphone test', failure))
      .then(() => {
        if (running.current) void startOn(deviceId);
      });
  }, [deviceId, startOn]);

  // Leaving the tab ends the test.
  const stopRef = useRef(stop);
  useLayoutEffect(() => {
    stopRef.current = stop;
  });
  useEffect(() => () => stopRef.current(), []);

  return { testing, level, error, needsDesktop, start, stop };
}
