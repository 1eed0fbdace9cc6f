import { Switch } from 'radix-ui';
import { useId, type ReactNode } from 'react';
import { SettingRow } from './Panel';

/** A setting that is on or off. */
export function SwitchRow({
  label,
  description,
  checked,
  onChange,
  testId,
}: {
  label: ReactNode;
  description?: ReactNode;
  checked: boolean;
  onChange(checked: boolean): void;
  testId?: string;
}) {
  const id = useId();
  return (
    <SettingRow label={<label htmlFor={id}>{label}</label>} description={description}>
      <Switch.Root id={id} className="bv-settings-switch" checked={checked} onCheckedChange={onChange} data-testid={testId}>
        <Switch.Thumb className="bv-settings-switch-thumb" />
      </Switch.Root>
    </SettingRow>
  );
}
