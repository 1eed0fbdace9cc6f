import { Tabs } from 'radix-ui';
import { Suspense, useState } from 'react';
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
            <Suspense fallback={null}>
              <Screen />
            </Suspense>
          </div>
        </Tabs.Content>
      ))}
    </Tabs.Root>
  );
}
