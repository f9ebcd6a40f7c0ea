// The logo picker of the organization profile and the client form. It only reports the new asset
// id; the form that holds it stores the id when the user saves.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { pickFiles } from '../../files/fileService';
import { uploadBrandLogo as uploadToFileService } from './brandLogos';
import { useBrandLogoUrl } from './useBrandLogoUrl';
import './brand.css';
import { ErrorLine, failureText } from '../StatusLine';

export interface BrandLogoFieldProps {
  title: string;
  /** `org:` or `client:` followed by the id: whose logo the file service stores. */
  scopeKey: string;
  assetId: string | null;
  onChange?: (assetId: string | null) => void;
  readOnly?: boolean;
  /** Replaceable in tests. */
  upload?: (scopeKey: string, file: File) => Promise<string>;
}

export function BrandLogo({ assetId, label }: { assetId: string | null; label: string }) {
  const logo = useBrandLogoUrl(assetId);
  return (
    <div className="brand-logo" data-status={logo.status}>
      {logo.status === 'ready' ? (
        <img src={logo.url} alt={label} />
      ) : logo.status === 'loading' ? null : (
        <span className="brand-logo__empty">{logo.status === 'unavailable' ? translate('Non disponibile offline') : translate('Nessuno')}</span>
      )}
    </div>
  );
}

export function BrandLogoField({ title, scopeKey, assetId, onChange, readOnly = false, upload = uploadToFileService }: BrandLogoFieldProps) {
  const [uploading, setUploading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const chooseAndUpload = async () => {
    const file = await pickFiles({ accept: 'image/*', extensions: ['png', 'jpg', 'jpeg'] });
    if (!file) return;
    setError(null);
    setUploading(true);
    try {
      onChange?.(await upload(scopeKey, file));
    } catch (failure) {
      setError(failureText(failure, translate('Caricamento non riuscito.')));
    } finally {
      setUploading(false);
    }
  };

  return (
    <div className="brand-logo-field" data-role="brand-logo-field">
      <span className="brand-logo-field__title">{title}</span>
      <div className="brand-logo-field__row">
        <BrandLogo assetId={assetId} label={title} />
        {!readOnly && (
          <div className="brand-logo-field__actions">
            <button type="button" className="button button--secondary button--small" disabled={uploading} onClick={() => void chooseAndUpload()}>
              {uploading ? translate('Caricamento...') : translate('Carica logo')}
            </button>
            {assetId && (
              <button type="button" className="button button--quiet button--small" disabled={uploading} onClick={() => onChange?.(null)}>
                {translate('Rimuovi logo')}
              </button>
            )}
          </div>
        )}
      </div>
      <ErrorLine message={error} />
    </div>
  );
}
