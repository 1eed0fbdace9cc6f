import { hotkeyKeyCaps } from '../../../../dictation/display';
import { useTranslation } from '../../../../i18n';
import { useSettings } from '../../../../stores/settings';

/** "or press" and the global hotkey as key caps; nothing when no hotkey is set. */
export function HotkeyHint() {
  const t = useTranslation();
  const caps = hotkeyKeyCaps(useSettings((settings) => settings.globalHotkey));
  if (caps.length === 0) return null;
  return (
    <p className="bv-home-hotkey" data-testid="home-hotkey">
      <span>{t('home.orPress')}</span>
      {/* A key combination reads left to right in every language. */}
      <span className="bv-keycaps" dir="ltr">
        {caps.map((cap, i) => (
          <kbd key={i} className="bv-keycap">
            {cap}
          </kbd>
        ))}
      </span>
    </p>
  );
}
