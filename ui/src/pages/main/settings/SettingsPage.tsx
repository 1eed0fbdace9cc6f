import { Tabs } from 'radix-ui';
import { Suspense, useState } from 'react';
import { ScreenBoundary } from '../screenError/ScreenBoundary';
import { SETTINGS_TABS, START_TAB, type SettingsTabId } from './settingsTabs';
import { Sidebar } from './Sidebar';

/** The sidebar of tabs and the open tab beside it. */
export function SettingsPage() {
  const [current, setCurrent] = useState<SettingsTabId>(START_TAB);
  return (
    <Tabs.Root
      className="bv-settings"
      orientation="vertical"
      value={current}
      onValueChange={(id) => setCurrent(id as SettingsTabId)}
    >
      <Sidebar />
      {SETTINGS_TABS.map(({ id, fullWidth, Screen }) => (
        <Tabs.Content
          key={id}
          value={id}
          className={fullWidth ? 'bv-tab-panel bv-tab-panel-full' : 'bv-tab-panel'}
          data-testid={`panel-${id}`}
        >
          <div className="bv-tab-body">
            <ScreenBoundary screen={id}>
              <Suspense fallback={null}>
                <Screen />
              </Suspense>
            </ScreenBoundary>
          </div>
        </Tabs.Content>
      ))}
    </Tabs.Root>
  );
}
