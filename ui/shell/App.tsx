import { useState } from 'react';
import { BrowserRouter, Navigate, Route, Routes } from 'react-router';
import Dashboard from '../dashboard/Dashboard';
import DocumentsPage from '../documents/DocumentsPage';
import ContactsPage from '../contacts/ContactsPage';
import ItemsPage from '../items/ItemsPage';
import ExpensesPage from '../expenses/ExpensesPage';
import TemplatesPage from '../templates/TemplatesPage';
import CommunicationsPage from '../messages/CommunicationsPage';
import EmailTemplatesPage from '../messages/EmailTemplatesPage';
import EmailTemplateEditPage from '../messages/EmailTemplateEditPage';
import ImportWizardPage from '../import/ImportWizardPage';
import SettingsPage from '../settings/SettingsPage';
import ErrorBoundary from './ErrorBoundary';
import Layout from './Layout';
import { ToastContainer } from '../kit';
import { replaceHostPageAddress } from './startAddress';

/**
 * The application frame: navigation over the page's address, one error
 * boundary around every screen (the sidebar included), and the toast host
 * outside it so toasts keep showing while the error card is up.
 */
export default function App() {
  // Before the router reads the address.
  useState(replaceHostPageAddress);
  return (
    <BrowserRouter>
      <div className="app-frame">
        <ErrorBoundary>
          {/* Paths match one row exactly, letter case included; anything else goes to "/". */}
          <Routes>
            <Route element={<Layout />}>
              <Route caseSensitive path="/" element={<Dashboard />} />
              <Route caseSensitive path="/documents" element={<DocumentsPage />} />
              <Route caseSensitive path="/invoices" element={<DocumentsPage />} />
              <Route caseSensitive path="/invoices/:id" element={<DocumentsPage />} />
              <Route caseSensitive path="/quotes" element={<DocumentsPage />} />
              <Route caseSensitive path="/quotes/:id" element={<DocumentsPage />} />
              <Route caseSensitive path="/contacts" element={<ContactsPage type="client" />} />
              <Route caseSensitive path="/suppliers" element={<ContactsPage type="supplier" />} />
              <Route caseSensitive path="/expenses" element={<ExpensesPage />} />
              <Route caseSensitive path="/templates" element={<TemplatesPage />} />
              <Route caseSensitive path="/items" element={<ItemsPage />} />
              <Route caseSensitive path="/inbox" element={<CommunicationsPage />} />
              <Route caseSensitive path="/settings" element={<SettingsPage />} />
              <Route caseSensitive path="/settings/email-templates" element={<EmailTemplatesPage />} />
              <Route caseSensitive path="/settings/email-templates/:id" element={<EmailTemplateEditPage />} />
              <Route caseSensitive path="/import" element={<ImportWizardPage />} />
              <Route path="*" element={<Navigate to="/" replace />} />
            </Route>
          </Routes>
        </ErrorBoundary>
        <ToastContainer />
      </div>
    </BrowserRouter>
  );
}
