import { RadioGroup } from 'radix-ui';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { settingsStore, useSettings, type PillAnchor } from '../../../../stores/settings';
import { Panel, SettingRow } from '../../../../components';
import styles from './appearance.module.css';

/** The nine anchors in reading order, with their names. */
export const PAD_ANCHORS: readonly { anchor: Exclude<PillAnchor, 'free'>; name: MessageKey }[] = [
  { anchor: 'top-left', name: 'pill.anchor.topLeft' },
  { anchor: 'top-center', name: 'pill.anchor.topCenter' },
  { anchor: 'top-right', name: 'pill.anchor.topRight' },
  { anchor: 'center-left', name: 'pill.anchor.centerLeft' },
  { anchor: 'center', name: 'pill.anchor.center' },
  { anchor: 'center-right', name: 'pill.anchor.centerRight' },
  { anchor: 'bottom-left', name: 'pill.anchor.bottomLeft' },
  { anchor: 'bottom-center', name: 'pill.anchor.bottomCenter' },
  { anchor: 'bottom-right', name: 'pill.anchor.bottomRight' },
];

export function anchorName(anchor: PillAnchor): MessageKey {
  return PAD_ANCHORS.find((pad) => pad.anchor === anchor)?.name ?? 'pill.anchor.free';
}

/**
 * Where the pill is pinned: a 3 × 3 pad standing for the screen. The pad
 * keeps screen directions in right-to-left layouts, since "left" names a
 * side of the screen, not of the text.
 */
export function AnchorPad() {
  const t = useTranslation();
  const anchor = useSettings((settings) => settings.pillAnchor);
  return (
    <Panel title={t('pill.geometry')}>
      <SettingRow
        label={t('pill.anchor')}
        description={
          <>
            {t('pill.anchor.desc')}
            <span className={styles.anchorCurrent} data-testid="anchor-current">
              {t(anchorName(anchor))}
            </span>
          </>
        }
      >
        <RadioGroup.Root
          className={styles.anchorPad}
          dir="ltr"
          value={anchor === 'free' ? '' : anchor}
          onValueChange={(next) => settingsStore.getState().setPillAnchor(next as PillAnchor)}
          aria-label={t('pill.anchor')}
        >
          {PAD_ANCHORS.map(({ anchor: spot, name }) => (
            <RadioGroup.Item
              key={spot}
              value={spot}
              className={styles.anchorSpot}
              title={t(name)}
              aria-label={t(name)}
              data-testid={`anchor-${spot}`}
            >
              <span className={styles.anchorDot} />
            </RadioGroup.Item>
          ))}
        </RadioGroup.Root>
      </SettingRow>
      <p className={styles.anchorHint}>{t('pill.anchor.hint')}</p>
    </Panel>
  );
}
