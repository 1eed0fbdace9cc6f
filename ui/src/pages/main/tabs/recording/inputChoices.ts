import type { AudioDevice } from '../../../../bridge';
import type { SelectOption } from '../../../../components';

/** The list's stand-in for the null setting, which a select cannot hold. */
export const SYSTEM_DEFAULT_DEVICE = '\u0000system-default';

/** "System default" first, then each device, the system's own default marked. */
export function deviceOptions(devices: readonly AudioDevice[], systemDefault: string): SelectOption[] {
  return [
    { value: SYSTEM_DEFAULT_DEVICE, label: systemDefault },
    ...devices.map((device) => ({
      value: device.id,
      label: device.isDefault ? `${device.name} (default)` : device.name,
    })),
  ];
}

/** "Off" at 0, else two decimals. */
export function confidenceLabel(threshold: number, off: string): string {
  return threshold === 0 ? off : threshold.toFixed(2);
}
